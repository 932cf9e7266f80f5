#pragma once

// The look shared by every screen: theme, colours and the few widget styles the
// screens reuse (filled and outlined buttons, text styles).
#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <functional>

class QAbstractButton;
class QApplication;
class QFrame;
class QLabel;
class QObject;
class QPainter;
class QRectF;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace tema {

inline QColor renk(quint32 argb) {
    return QColor::fromRgba(argb);
}
// "#AARRGGBB" for style sheets.
QString css(quint32 argb);

void uygula(QApplication& uygulama);

// A filled button: background colour, white (or given) text, rounded.
void doluDugme(QAbstractButton* dugme, quint32 arka, quint32 yazi = 0xFFFFFFFF, int yukseklik = 40);
// An outlined button in the given colour.
void cerceveliDugme(QAbstractButton* dugme, quint32 renk, int yukseklik = 40);
// A flat text button (dialog actions such as "Iptal").
void metinDugme(QAbstractButton* dugme, quint32 renk);
// The tooltip of an icon-only control, which is also its accessible name: screen readers and
// UI automation find the control by it.
void ipucu(QWidget* w, const QString& metin);
// A key that presses the button (as a tap would) while the button is shown and enabled in
// the active window; held down it presses once, and a second press while the first is still
// under way is the same press. The tooltip tells the key ("Siparis (F2)").
void kisayol(QAbstractButton* dugme, int tus, const QString& ipucu);
// Text style of a label: pixel size, bold, colour.
void yazi(QLabel* etiket, int boyut, bool kalin, quint32 renk);
// A label of that style; its text is bounded to a page (kisalt::sayfa). Names and messages
// are bounded tighter by the caller (kisalt::satir, kisalt::paragraf).
QLabel* etiket(const QString& metin, int boyut, bool kalin, quint32 renk, QWidget* ebeveyn = nullptr);
// A one-line label whose text never widens what holds it: a text longer than the room is cut at
// its edge, so a long name can't push a window or its actions off the screen.
void tekSatir(QLabel* etiket);
// A white card with rounded corners.
void kart(QWidget* w, int yaricap = 12, quint32 arka = 0xFFFFFFFF);
// A vertically scrolling area without a frame; its content follows its width unless told.
QScrollArea* kaydirmaAlani(QWidget* ebeveyn, bool icerikGenisligi = true);
// A scrolling column for a list of rows: add the rows to `satirlar`, then a stretch.
struct KaydirmaliSutun {
    QScrollArea* alan;
    QVBoxLayout* satirlar;
};
KaydirmaliSutun kaydirmaliSutun(QWidget* ebeveyn, int kenar = 0, int aralik = 8);
// The white footer under a bill or a basket: a light rule on top and a column of rows, the
// first of them the total, `etiket` on the left and the amount label `tutar` on the right.
struct ToplamAlti {
    QFrame* cerceve;
    QVBoxLayout* satirlar;
    QLabel* tutar;
    QLabel* etiket;
};
ToplamAlti toplamAlti(QWidget* ebeveyn, const QString& etiket, int tutarBoyutu);
// A scroll area over a grid its owner sizes from the viewport's width: the page shows through,
// and `izleyici` hears the viewport's events (its resizes) through an event filter.
struct IzgaraAlani {
    QScrollArea* alan;
    QWidget* izgara;
};
IzgaraAlani izgaraAlani(QWidget* ebeveyn, QObject* izleyici);
// The centred grey line an empty list shows ("Sepet bos").
QLabel* bosMetin(const QString& metin, QWidget* ebeveyn, int boyut = 15);
// A light shadow under a rounded rectangle, painted by hand: cheap for hundreds of tiles.
void golgeBoya(QPainter& p, const QRectF& kutu, qreal yaricap, int katman = 3, qreal kayma = 0.6, int alfa = 14);
// A picture of `boyut` (at the device ratio `oran`) drawn once by `ciz` (antialiased, on a
// transparent ground) and kept under `anahtar`: a tile's shadow and face, whose curves cost more
// than everything else hundreds of tiles paint.
QPixmap onbellekliZemin(const QString& anahtar, QSize boyut, qreal oran, const std::function<void(QPainter&)>& ciz);

}  // namespace tema
