#pragma once

// Finding what a screen shows by its visible texts and tooltips, across the main
// window and any open dialogs; clicking; screenshots.
#include "tests/support/gorev.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QScrollArea>
#include <QString>
#include <QToolButton>
#include <QWidget>

class QAbstractScrollArea;
class SatirListesi;

namespace bul {

// Visible top-level windows (the main window and open dialogs), newest dialog last.
QList<QWidget*> pencereler();

// Every visible widget of type T under kok (or under every window when kok is null).
template <typename T>
QList<T*> hepsi(QWidget* kok = nullptr) {
    QList<T*> sonuc;
    const QList<QWidget*> koklar = kok ? QList<QWidget*>{kok} : pencereler();
    // A dialog is a window of its own and a child of the window it belongs to: listed once.
    for (QWidget* k : koklar) {
        if (auto* t = qobject_cast<T*>(k); t && k->isVisible() && !sonuc.contains(t)) sonuc << t;
        for (T* t : k->findChildren<T*>())
            if (t->isVisible() && !sonuc.contains(t)) sonuc << t;
    }
    return sonuc;
}

// A visible button whose text, tooltip or accessible name is exactly `metin`; nullptr when none.
// A row of a list that makes only the rows in view is scrolled to first.
// The first widget of this type under kok (every window when null), waiting for one to appear;
// null if none comes.
template <typename T>
T* ilk(QWidget* kok = nullptr) {
    T* w = nullptr;
    test::bekle([&] { return (w = hepsi<T>(kok).value(0)) != nullptr; });
    return w;
}

// A view that makes only the tiles in view (KutuAkisi) is first scrolled to the text.
QAbstractButton* dugme(const QString& metin, QWidget* kok = nullptr);
// A visible text field by its placeholder (its label).
QLineEdit* alan(const QString& ipucu, QWidget* kok = nullptr);
// A visible label whose text is exactly `metin`; scrolled to as `dugme` does.
QLabel* etiket(const QString& metin, QWidget* kok = nullptr);
// Whether a visible label or button shows exactly this text.
bool gorunur(const QString& metin, QWidget* kok = nullptr);
// Visible texts of labels and buttons, in widget order.
QStringList metinler(QWidget* kok = nullptr);
// The texts of every row of a list that makes only the rows in view, read as a person reads
// them scrolling down: of each row that inherits `sinif`, its visible texts joined with '|'.
QStringList satirMetinleri(SatirListesi* liste, const char* sinif);
// A visible dialog by its title; nullptr when none.
QDialog* diyalog(const QString& baslik);

// Clicks a button (enabled or not: a disabled one does nothing) and lets events run.
void tikla(QAbstractButton* dugme);

// Saves a PNG of the widget under the build folder's "ekran" folder; gives the path.
QString ekranGoruntusu(QWidget* w, const QString& ad);

// Whether the widget is what its window shows at its centre: visible and covered by nothing
// (another screen, an overlay) inside its own window.
bool ustte(QWidget* w);
// The widget's rectangle on the screen, in global coordinates.
QRect ekranYeri(QWidget* w);
// A PNG of the whole test screen (every window, dialogs over the main window) under the
// build folder's "ekran" folder; gives the path.
QString tumEkranGoruntusu(const QString& ad);

// Answers the file picker the screen opened (waits for it): picks this path, or cancels it
// with an empty path. False when no picker appeared.
bool dosyaSec(const QString& yol);

// The text colour a label is drawn with.
QColor yaziRengi(const QLabel* etiket);

// Whether everything a screen just added under `kok` is shown: a widget added to a shown parent
// appears only at the next turn of the event loop. Widgets hidden on purpose don't count.
bool cizildi(QWidget* kok);

// Whether `w` stands wholly inside the view of the scroll area `alan` (scrolled to, not cut off).
bool gorunumde(const QAbstractScrollArea* alan, const QWidget* w);

}  // namespace bul
