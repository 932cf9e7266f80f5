/*
 * Finds and drives widgets for UI tests by what a user sees: visible windows, non-dialogs before
 * dialogs, are searched for exact texts, tooltips, accessible names, placeholders or titles.
 * Button and label lookups fall back to asking scroll areas with an invokable goster(QString) to
 * bring the text into view. Clicks and file-dialog answers pump events through test::olaylar and
 * test::bekle, and screenshots go to the build folder's ekran subfolder.
 */
#include "tests/support/bulucu.h"

#include "kit/satir_listesi.h"

#include <QAbstractScrollArea>
#include <QScreen>

#include "test_yollari.h"
#include "tests/support/gorev.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace bul {

// Dialogs are appended after all other windows, so a lookup over this list meets main-window
// widgets first. Hidden top-levels are skipped.
QList<QWidget*> pencereler() {
    QList<QWidget*> ana, diyaloglar;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        (qobject_cast<QDialog*>(w) ? diyaloglar : ana) << w;
    }
    return ana + diyaloglar;
}

namespace {
// A view that makes only what is in view (one with an invokable `goster(QString)`) is scrolled
// to the text, as a person would, and the text is looked for again.
template <typename F>
auto kaydirarakDe(const QString& metin, QWidget* kok, F ara) -> decltype(ara()) {
    if (auto* w = ara()) return w;
    for (QAbstractScrollArea* alan : hepsi<QAbstractScrollArea>(kok)) {
        bool var = false;
        // Areas without the goster slot are skipped. Only a call that succeeds and returns true
        // starts a second search, and its result is final even when it is null, so later areas are
        // not tried.
        if (alan->metaObject()->indexOfMethod("goster(QString)") >= 0 &&
            QMetaObject::invokeMethod(alan, "goster", Q_RETURN_ARG(bool, var), Q_ARG(QString, metin)) && var)
            return ara();
    }
    return nullptr;
}
}  // namespace

QAbstractButton* dugme(const QString& metin, QWidget* kok) {
    return kaydirarakDe(metin, kok, [&]() -> QAbstractButton* {
        for (QAbstractButton* d : hepsi<QAbstractButton>(kok))
            if (d->text() == metin || d->toolTip() == metin || d->accessibleName() == metin) return d;
        return nullptr;
    });
}

QLineEdit* alan(const QString& ipucu, QWidget* kok) {
    for (QLineEdit* a : hepsi<QLineEdit>(kok))
        if (a->placeholderText() == ipucu) return a;
    return nullptr;
}

QLabel* etiket(const QString& metin, QWidget* kok) {
    return kaydirarakDe(metin, kok, [&]() -> QLabel* {
        for (QLabel* e : hepsi<QLabel>(kok))
            if (e->text() == metin) return e;
        return nullptr;
    });
}

bool gorunur(const QString& metin, QWidget* kok) {
    return etiket(metin, kok) || dugme(metin, kok);
}

QStringList metinler(QWidget* kok) {
    QStringList sonuc;
    const QList<QWidget*> koklar = kok ? QList<QWidget*>{kok} : pencereler();
    for (QWidget* k : koklar)
        for (QWidget* w : k->findChildren<QWidget*>()) {
            if (!w->isVisible()) continue;
            // A widget is either a label or a button, so each adds at most one text, and empty
            // texts are dropped. The root itself is not read.
            if (auto* e = qobject_cast<QLabel*>(w); e && !e->text().isEmpty()) sonuc << e->text();
            if (auto* d = qobject_cast<QAbstractButton*>(w); d && !d->text().isEmpty()) sonuc << d->text();
        }
    return sonuc;
}

QStringList satirMetinleri(SatirListesi* liste, const char* sinif) {
    QStringList sonuc;
    if (!liste) return sonuc;
    for (int i = 0; i < liste->sayi(); ++i) {
        // Row i is shown before it is read so that a lazily made row exists. Rows with no widget
        // or of another class are skipped.
        liste->satirGoster(i);
        QWidget* satir = liste->yapilmis(i);
        if (satir && satir->inherits(sinif)) sonuc << metinler(satir).join(QLatin1Char('|'));
    }
    liste->satirGoster(0);
    return sonuc;
}

QDialog* diyalog(const QString& baslik) {
    for (QWidget* w : pencereler())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->windowTitle() == baslik) return d;
    return nullptr;
}

void tikla(QAbstractButton* dugme) {
    if (!dugme) {
        ADD_FAILURE() << "no button to click";
        return;
    }
    // A screen pushed a moment ago may not be laid out yet: a click needs a real geometry.
    QPointer<QAbstractButton> d(dugme);
    // The QPointer guards against the event pumping deleting the button. In that case the call
    // ends silently.
    test::olaylar(5);
    if (!d) return;
    EXPECT_FALSE(d->rect().isEmpty()) << "button without a size: " << d->text().toStdString();
    // Check boxes and radio rows take clicks on their indicator and text, not their whole width.
    const bool isaretli = qobject_cast<QCheckBox*>(d.data()) || qobject_cast<QRadioButton*>(d.data());
    // A null point clicks the centre, while a check box 30 pixels tall is clicked at (8, 15), on
    // its indicator.
    QTest::mouseClick(d, Qt::LeftButton, {}, isaretli ? QPoint(8, d->height() / 2) : QPoint());
    test::olaylar(20);
}

QString ekranGoruntusu(QWidget* w, const QString& ad) {
    const QString dizin = QStringLiteral(KASA_INSA_DIZINI) + QStringLiteral("/ekran");
    QDir().mkpath(dizin);
    const QString yol = dizin + QLatin1Char('/') + ad + QStringLiteral(".png");
    w->grab().save(yol, "PNG");
    return yol;
}

bool ustte(QWidget* w) {
    if (!w || !w->isVisible()) return false;
    QWidget* pencere = w->window();
    // The centre, for example (50, 20) for a 100x40 button, is mapped into window coordinates. The
    // deepest child there must be w or one of its descendants.
    QWidget* orada = pencere->childAt(w->mapTo(pencere, w->rect().center()));
    return orada && (orada == w || w->isAncestorOf(orada));
}

QRect ekranYeri(QWidget* w) {
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

QString tumEkranGoruntusu(const QString& ad) {
    const QString dizin = QStringLiteral(KASA_INSA_DIZINI) + QStringLiteral("/ekran");
    QDir().mkpath(dizin);
    const QString yol = dizin + QLatin1Char('/') + ad + QStringLiteral(".png");
    QApplication::primaryScreen()->grabWindow(0).save(yol, "PNG");
    return yol;
}

bool dosyaSec(const QString& yol) {
    QFileDialog* d = nullptr;
    const bool geldi = test::bekle([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<QFileDialog*>(w); f && f->isVisible()) d = f;
        return d != nullptr;
    });
    if (!geldi) return false;
    if (yol.isEmpty()) {
        d->reject();
    } else {
        // Typed into the dialog's name field, as a user would: the dialog reads the path from there.
        QLineEdit* ad = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!ad) return false;
        ad->setText(yol);
        static_cast<QDialog*>(d)->accept();  // QFileDialog's own accept, as its button would
    }
    test::olaylar(20);
    return true;
}

QColor yaziRengi(const QLabel* etiket) {
    return etiket->palette().color(QPalette::WindowText);
}

bool gorunumde(const QAbstractScrollArea* alan, const QWidget* w) {
    if (!alan || !w) return false;
    const QRect yer(w->mapTo(alan->viewport(), QPoint()), w->size());
    // The widget, mapped into viewport coordinates, must lie wholly inside it. In a 300-pixel-high
    // viewport, a 40-pixel row at y 280 ends past the edge, so the result is false.
    return alan->viewport()->rect().contains(yer);
}

bool cizildi(QWidget* kok) {
    if (!kok || !kok->isVisible()) return false;
    for (QWidget* w : kok->findChildren<QWidget*>()) {
        // A child that is neither visible nor explicitly hidden, is not a window, and sits under a
        // visible parent was added but not yet shown. One such child means the root is not yet
        // drawn.
        const bool bekliyor = !w->isVisible() && !w->testAttribute(Qt::WA_WState_ExplicitShowHide) && !w->isWindow() &&
                              w->parentWidget() && w->parentWidget()->isVisible();
        if (bekliyor) return false;
    }
    return true;
}

}  // namespace bul
