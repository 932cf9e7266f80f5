/*
 * Builds the shared dialog frame: a title, a content page of fixed width, and a row of action
 * buttons. The content page can optionally sit in a vertical scroll area whose height follows the
 * content up to 640 px. Callers add widgets to the content layout, can swap the whole page with
 * icerigiTemizle, and await the outcome with diyalogBekle. diyalogBekle opens the dialog
 * window-modally and resumes when finished is emitted.
 */
#include "app/diyalog.h"

#include "app/bekleme.h"
#include "app/renk.h"
#include "app/tema.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

Diyalog::Diyalog(const QString& baslik, int genislik, QWidget* ebeveyn, bool kaydirilir)
    : QDialog(ebeveyn), m_baslik(new QLabel(baslik, this)), m_icerikKutusu(new QWidget), m_eylemler(new QHBoxLayout) {
    setWindowTitle(baslik);
    // Closing deletes the dialog, so diyalogBekle keeps the result outside the dialog instead of
    // reading it afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(24, 20, 16, 12);
    dis->setSpacing(16);
    tema::yazi(m_baslik, 20, true, renk::yazi);
    dis->addWidget(m_baslik);
    auto* kutuDuzeni = new QVBoxLayout(m_icerikKutusu);
    kutuDuzeni->setContentsMargins(0, 0, 8, 0);
    m_sayfa = new QWidget(m_icerikKutusu);
    m_icerik = new QVBoxLayout(m_sayfa);
    m_icerik->setContentsMargins(0, 0, 0, 0);
    m_icerik->setSpacing(8);
    kutuDuzeni->addWidget(m_sayfa);
    m_icerikKutusu->setFixedWidth(genislik);
    if (kaydirilir) {
        auto* kaydirma = new QScrollArea(this);
        m_kaydirma = kaydirma;
        kaydirma->setWidget(m_icerikKutusu);
        kaydirma->setWidgetResizable(true);
        kaydirma->setFrameShape(QFrame::NoFrame);
        kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The scroll area is 16 px wider than the content box; with horizontal scrolling off, this
        // leaves room beside the content for the vertical bar.
        kaydirma->setFixedWidth(genislik + 16);
        kaydirma->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
        kaydirma->setMaximumHeight(640);
        dis->addWidget(kaydirma, 1);
        // Each relayout of the content posts a LayoutRequest to the box, and the filter uses it to
        // resize the scroll area.
        m_icerikKutusu->installEventFilter(this);
    } else {
        dis->addWidget(m_icerikKutusu, 1);
    }
    // The stretch goes in before any button, so every action added later sits at the right.
    m_eylemler->addStretch(1);
    m_eylemler->setSpacing(8);
    dis->addLayout(m_eylemler);
}

bool Diyalog::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == m_icerikKutusu && olay->type() == QEvent::LayoutRequest) _yukseklikAyarla();
    return QDialog::eventFilter(nesne, olay);
}

void Diyalog::_yukseklikAyarla() {
    if (!m_kaydirma) return;
    // The minimum height follows the content's size hint, capped at the maximum. For example, a
    // hint of 300 gives a minimum of 302, while a hint of 900 gives 640 and the rest scrolls.
    const int gereken = m_icerikKutusu->layout()->sizeHint().height() + 2;
    m_kaydirma->setMinimumHeight(qMin(gereken, m_kaydirma->maximumHeight()));
}

void Diyalog::icerigiTemizle() {
    // A fresh page; the old one, with everything nested in it, goes once the event that
    // caused the redraw (often a click on one of its own controls) has been handled.
    auto* eski = m_sayfa;
    m_sayfa = new QWidget(m_icerikKutusu);
    m_icerik = new QVBoxLayout(m_sayfa);
    m_icerik->setContentsMargins(0, 0, 0, 0);
    m_icerik->setSpacing(8);
    // replaceWidget hands back the old layout item, which the caller owns; deleting it removes the
    // item, not the old page.
    delete m_icerikKutusu->layout()->replaceWidget(eski, m_sayfa);  // the old page's layout item
    eski->hide();
    eski->deleteLater();
    m_sayfa->show();
}

QPushButton* Diyalog::metinEylemi(const QString& metin, quint32 renk) {
    auto* d = new QPushButton(metin, this);
    tema::metinDugme(d, renk);
    // Keeps focused buttons from becoming the default, so pressing Enter in a field does not press
    // them.
    d->setAutoDefault(false);
    m_eylemler->addWidget(d);
    return d;
}

QPushButton* Diyalog::doluEylem(const QString& metin, quint32 renk) {
    auto* d = new QPushButton(metin, this);
    tema::doluDugme(d, renk);
    d->setAutoDefault(false);
    m_eylemler->addWidget(d);
    return d;
}

void Diyalog::eylemEkle(QWidget* w) {
    m_eylemler->addWidget(w);
}

QCoro::Task<int> diyalogBekle(QDialog* diyalog) {
    // The result lives in shared storage captured by the lambda, so it is still readable after the
    // dialog has been deleted on close. Rejected stays as the result if finished never delivers a
    // code.
    auto sonuc = std::make_shared<int>(QDialog::Rejected);
    // Connected before the await below, so this slot has stored the code by the time the coroutine
    // resumes.
    QObject::connect(diyalog, &QDialog::finished, diyalog, [sonuc](int r) { *sonuc = r; });
    diyalog->open();
    co_await bekleme::sinyal(diyalog, &QDialog::finished);
    co_return *sonuc;
}
