#pragma once
// The platform's control bar: a strip holding menu and tool bars as bands at the places
// the form gives them. Each band is drawn raised with a grip at its left; the grip is why
// a band's control sits 11 pixels in from the band's left edge.

#include <QWidget>

namespace fr {

class ControlBar : public QWidget {
    Q_OBJECT

public:
    explicit ControlBar(QWidget* parent = nullptr);

    // Space the band's edge and grip take left of its control.
    static constexpr int kGripWidth = 9;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace fr
