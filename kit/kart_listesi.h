#pragma once

// A scrolling column of cards that a screen redraws from its data: emptying it for a redraw
// keeps where the user had scrolled to, and the place survives the screen's loading page too.
// With nothing to show it shows a centred grey text instead.
#include <QScrollArea>

#include <optional>

class QLabel;
class QVBoxLayout;

class KartListesi : public QScrollArea {
    Q_OBJECT
public:
    explicit KartListesi(QWidget* ebeveyn = nullptr, int kenar = 12, int aralik = 10);

    // Takes every card away and gives the column to fill; the caller ends it with a stretch.
    QVBoxLayout* bosalt();
    // The parent for new cards.
    QWidget* sayfa() const { return widget(); }

private:
    QVBoxLayout* m_sutun;
    std::optional<int> m_bekleyenYer;
};
