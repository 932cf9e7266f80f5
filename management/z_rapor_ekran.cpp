/*
 * Shows the end-of-day Z report. _yukle fetches a preview with Api::zRaporOnizle and keeps its
 * "rapor" object, or nothing when the answer has none. _ciz rebuilds the card list from it, one
 * card per section of zrapor::bolumler, ending with the button that takes the Z. _zAl asks for
 * confirmation, sends Api::zRaporAl, shows the result and reloads on success. m_zSuruyor, changed
 * only through _zSuruyor, stops a second take from starting and keeps the button disabled across
 * redraws.
 */
#include "management/z_rapor_ekran.h"

#include "kit/golgeli_kart.h"
#include "kit/ikon.h"
#include "kit/kart_listesi.h"
#include "kit/mesaj_cubugu.h"
#include "kit/onay_diyalogu.h"
#include "kit/ozet_satiri.h"
#include "kit/renk.h"
#include "kit/tema.h"
#include "management/rapor_kurallari.h"
#include "service/api.h"
#include "service/bekleme.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

ZRaporEkran::ZRaporEkran(QWidget* ebeveyn) : YonetimSayfasi(u"Z Raporu (Gun Sonu)"_s, renk::birincil, ebeveyn) {
    QToolButton* yenile = eylemEkle("refresh", u"Yenile"_s);
    connect(yenile, &QToolButton::clicked, this, [this] { bekleme::sessiz(_yukle()); });
    m_liste = new KartListesi(icerik(), 16, 12);
    m_veriYok = tema::bosMetin(u"Veri yok"_s, icerik());
    icerikDuzeni()->addWidget(m_liste);
    icerikDuzeni()->addWidget(m_veriYok);
    m_veriYok->hide();
}

QCoro::Task<> ZRaporEkran::_yukle() {
    QPointer<ZRaporEkran> self(this);
    // If the screen is destroyed during the request, the early return skips clearing the loading
    // state, since there is no screen left.
    yukleniyorAyarla(true);
    const Json cevap = co_await Api::zRaporOnizle();
    if (!self) co_return;
    // An answer without "rapor" leaves m_rapor empty, and _ciz then shows "Veri yok" in place of
    // the list.
    const Json* rapor = json::al(cevap, "rapor");
    m_rapor = rapor ? std::optional<Json>(*rapor) : std::nullopt;
    yukleniyorAyarla(false);
    _ciz();
}

void ZRaporEkran::_ciz() {
    // bosalt clears the previous cards first, so _ciz can run again after every load without
    // piling up widgets.
    QVBoxLayout* sutun = m_liste->bosalt();
    m_liste->setVisible(m_rapor.has_value());
    m_veriYok->setVisible(!m_rapor);
    if (!m_rapor) return;
    QWidget* sayfa = m_liste->sayfa();

    auto* baslik = tema::etiket(u"GUN SONU OZETI"_s, 20, true, renk::birincil, sayfa);
    baslik->setAlignment(Qt::AlignCenter);
    // The date shown is today's, taken from _simdi, not a date read from the report.
    auto* tarih = tema::etiket(rapor::tarihMetni(_simdi().date()), 14, false, renk::gri, sayfa);
    tarih->setAlignment(Qt::AlignCenter);
    sutun->addWidget(baslik);
    sutun->addWidget(tarih);

    for (const zrapor::Bolum& b : zrapor::bolumler(*m_rapor)) {
        QList<QWidget*> satirlar;
        // Rows are created under the list's page; _bolum then moves each one into its section
        // card.
        for (const zrapor::Satir& s : b.satirlar) satirlar << _satir(s.etiket, s.deger, s.buyuk, sayfa);
        sutun->addWidget(_bolum(b.baslik, satirlar, sayfa));
    }

    auto* zAl = new QPushButton(ikon::ikon("receipt_long", Qt::white, 22), u"Z Raporu Al (Gun Sonu Kapat)"_s, sayfa);
    tema::doluDugme(zAl, renk::kirmizi, renk::beyaz, 54);
    zAl->setFixedHeight(54);
    // A redraw while a take is running, such as a reload, builds a new button that still starts
    // disabled; m_zDugmesi then points at it.
    zAl->setEnabled(!m_zSuruyor);
    connect(zAl, &QPushButton::clicked, this, [this] { bekleme::sessiz(_zAl()); });
    m_zDugmesi = zAl;
    sutun->addSpacing(4);
    sutun->addWidget(zAl);
    sutun->addStretch(1);
}

QWidget* ZRaporEkran::_bolum(const QString& baslik, const QList<QWidget*>& satirlar, QWidget* ebeveyn) {
    auto* kart = new GolgeliKart(ebeveyn, 12);
    auto* k = new QVBoxLayout(kart);
    k->setContentsMargins(16, 12, 16, 12);
    k->setSpacing(4);
    k->addWidget(tema::etiket(baslik, 15, true, renk::birincil, kart));
    auto* cizgi = new QFrame(kart);
    cizgi->setFixedHeight(1);
    cizgi->setStyleSheet(u"background: %1;"_s.arg(tema::css(renk::ayirac)));
    k->addWidget(cizgi);
    for (QWidget* s : satirlar) {
        s->setParent(kart);
        k->addWidget(s);
    }
    return kart;
}

QWidget* ZRaporEkran::_satir(const QString& etiket, const QString& deger, bool buyuk, QWidget* ebeveyn) {
    return new OzetSatiri(etiket, deger, buyuk, std::nullopt, ebeveyn);
}

void ZRaporEkran::_zSuruyor(bool suruyor) {
    m_zSuruyor = suruyor;
    // The check is needed because no button exists until a report has been drawn.
    if (m_zDugmesi) m_zDugmesi->setEnabled(!suruyor);
}

QCoro::Task<> ZRaporEkran::_zAl() {
    // Taking a Z is permanent: one question and one request at a time.
    if (m_zSuruyor) co_return;
    QPointer<ZRaporEkran> self(this);
    Json cevap;
    {
        // Frees the button on every way out (a refusal, a cancel, a failed request), unless the
        // screen is gone.
        struct Kilit {
            QPointer<ZRaporEkran> ekran;
            // The button is disabled before the confirmation opens, so it cannot be pressed again
            // while the question is showing.
            explicit Kilit(ZRaporEkran* e) : ekran(e) { e->_zSuruyor(true); }
            ~Kilit() {
                if (ekran) ekran->_zSuruyor(false);
            }
        } kilit(this);
        const bool evet = co_await onayla(this, QString::fromLatin1(zrapor::onayBasligi),
                                          QString::fromLatin1(zrapor::onayMetni), u"Z Raporu Al"_s, renk::kirmizi);
        // Returning here runs ~Kilit, which enables the button again after a refusal.
        if (!self || !evet) co_return;
        cevap = co_await Api::zRaporAl();
        if (!self) co_return;
    }
    // A true "ok" gives the success summary and a fresh preview; any other answer shows the
    // service's error text in red and keeps the current report on screen.
    if (json::dogruMu(cevap, "ok")) {
        mesaj(zrapor::basariMetni(cevap), renk::yesil);
        co_await _yukle();
    } else {
        mesaj(json::hata(cevap), renk::kirmizi);
    }
}
