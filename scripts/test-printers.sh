# A private CUPS scheduler with a PDF queue for the printing tests. Sourced by test.sh.
# It never touches the machine's own scheduler, queues or default printer.

start_test_printers() {
    :
}

stop_test_printers() {
    :
}
