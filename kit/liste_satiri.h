#pragma once

// One row of a management list: an optional leading picture or icon, a title with a subtitle
// under it, and icon buttons at the right.
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QToolButton;

class ListeSatiri : public QWidget {
    Q_OBJECT
public:
    ListeSatiri(const QString& baslik, const QString& altBaslik, QWidget* ebeveyn = nullptr);

    QLabel* baslik() const { return m_baslik; }
    QLabel* altBaslik() const { return m_altBaslik; }
    // A grey, struck-through title (an item that is switched off).
    void soluk();
    void basaKoy(QWidget* w);
    // An icon button at the right, added left to right. Without a tooltip it still carries
    // `ad` as its accessible name.
    QToolButton* dugme(const char* ikon, quint32 renk, const QString& ad, bool ipucuVar = true, int boyut = 22);
    void sonaKoy(QWidget* w);

private:
    QHBoxLayout* m_satir;
    QLabel* m_baslik;
    QLabel* m_altBaslik;
};
