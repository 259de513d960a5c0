#pragma once
// The per-user base folders of the XDG Base Directory specification. A variable that is
// unset, empty or not an absolute path is ignored, as the specification demands, so the
// folders handed to files and tools are always absolute.

#include <string>

namespace fr {

// $XDG_CONFIG_HOME, else $HOME/.config.
std::string xdgConfigHome();
// $XDG_DATA_HOME, else $HOME/.local/share.
std::string xdgDataHome();

}  // namespace fr
