#pragma once

// A scrolling column of cards that a screen redraws from its data: emptying it for a redraw
// keeps where the user had scrolled to, and the place survives the screen's loading page too.
// With nothing to show it shows a centred grey text instead.
#include <QScrollArea>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QVBoxLayout;

class KartListesi : public QScrollArea {
    Q_OBJECT
public:
    explicit KartListesi(QWidget* ebeveyn = nullptr, int kenar = 12, int aralik = 10);

    // Takes every card away and gives the column to fill; the caller ends it with a stretch.
    QVBoxLayout* bosalt();
    // Replaces the cards with these, each made by its maker under the given parent. The cards
    // that fill the view are made at once, so a long list draws its first frame quickly; the
    // rest follow a few at a time in later turns of the event loop.
    using Yapici = std::function<QWidget*(QWidget* ebeveyn)>;
    void doldur(std::vector<Yapici> yapicilar);
    // Every card of the last fill is made.
    bool tamamlandi() const { return m_sira >= m_yapicilar.size(); }
    // The parent for new cards.
    QWidget* sayfa() const { return widget(); }

private:
    void _devam(quint64 kusak);

    QVBoxLayout* m_sutun;
    std::optional<int> m_bekleyenYer;
    std::vector<Yapici> m_yapicilar;
    size_t m_sira = 0;
    quint64 m_kusak = 0;  // a newer fill stops the turns still pending for an older one
};
