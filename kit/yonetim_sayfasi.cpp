/*
 * Sets up the shared management frame: a title bar whose back arrow asks the navigator to close
 * this page, and a stacked body with the loading page at index 0 and the content at 1. The first
 * _yukle is posted on a zero timer, so it runs from the event loop once this constructor and the
 * subclass's constructor have finished; a virtual call made during construction would not reach
 * the subclass.
 */
#include "kit/yonetim_sayfasi.h"

#include "kit/gezgin.h"
#include "kit/mesaj_cubugu.h"
#include "kit/renk.h"
#include "kit/ust_bar.h"
#include "kit/yukleniyor.h"
#include "service/bekleme.h"

#include <QAbstractButton>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

YonetimSayfasi::YonetimSayfasi(const QString& baslik, quint32 renk, QWidget* ebeveyn) : QWidget(ebeveyn) {
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->setSpacing(0);
    m_ustBar = new UstBar(baslik, this, renk, nullptr, true);
    connect(m_ustBar, &UstBar::geri, this, [this] {
        if (Gezgin* g = Gezgin::ornek()) g->kapat(this);
    });
    dis->addWidget(m_ustBar);
    m_govde = new QStackedWidget(this);
    auto* bekleme = new QWidget;
    auto* b = new QVBoxLayout(bekleme);
    b->addWidget(new Yukleniyor(bekleme), 0, Qt::AlignCenter);
    m_govde->addWidget(bekleme);
    m_icerik = new QWidget;
    m_icerikDuzeni = new QVBoxLayout(m_icerik);
    m_icerikDuzeni->setContentsMargins(0, 0, 0, 0);
    m_icerikDuzeni->setSpacing(0);
    m_govde->addWidget(m_icerik);
    dis->addWidget(m_govde, 1);
    m_govde->setCurrentIndex(0);
    QTimer::singleShot(0, this, [this] { bekleme::sessiz(_yukle()); });
}

QToolButton* YonetimSayfasi::eylemEkle(const char* ikon, const QString& ipucu) {
    return m_ustBar->eylemEkle(ikon, ipucu);
}

void YonetimSayfasi::yukleniyorAyarla(bool yukleniyor) {
    m_yukleniyor = yukleniyor;
    m_govde->setCurrentIndex(yukleniyor ? 0 : 1);
}

QCoro::Task<> YonetimSayfasi::_gonderVeYukle(QCoro::Task<Json> istek) {
    // The page may be closed and deleted while the request is under way; after resuming, members
    // are touched only if the QPointer is still set.
    QPointer<YonetimSayfasi> self(this);
    const Json cevap = co_await std::move(istek);
    if (!self) co_return;
    // A refused change would otherwise read as one that happened: the service's words, in red.
    if (!json::dogruMu(cevap, "ok")) mesaj(json::hata(cevap), renk::kirmizi);
    // Runs whether the change was refused or accepted, so the screen always shows what the service
    // now holds.
    co_await _yukle();
}

// Holds the button by QPointer since it may be deleted while the change runs. An exception from
// the change is caught only to enable the button again, then rethrown unchanged to whoever awaits
// this.
QCoro::Task<> YonetimSayfasi::_birKez(QAbstractButton* dugme, QCoro::Task<> degisiklik) {
    QPointer<QAbstractButton> d(dugme);
    if (d) d->setEnabled(false);
    std::exception_ptr hata;
    try {
        co_await std::move(degisiklik);
    } catch (...) {
        hata = std::current_exception();
    }
    if (d) d->setEnabled(true);
    if (hata) std::rethrow_exception(hata);
}
