/*
 * Shows one product's recipe as a column of cards, one per ingredient with a delete button, and
 * below it a cost panel when the answer has one. _yukle fetches the recipe, then the stock list,
 * and only then redraws. _ciz rebuilds the cards and the panel from those two answers. Adding
 * opens an ingredient dialog over the loaded raw materials. Deleting asks first. Both send their
 * change to the stock service and reload through _gonderVeYukle.
 */
#include "management/recete_ekran.h"

#include "kit/golgeli_kart.h"
#include "kit/kart_listesi.h"
#include "kit/liste_satiri.h"
#include "kit/mesaj_cubugu.h"
#include "kit/onay_diyalogu.h"
#include "kit/renk.h"
#include "kit/tema.h"
#include "management/recete_kalem_diyalogu.h"
#include "management/recete_kurallari.h"
#include "service/api.h"
#include "service/bekleme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

ReceteEkran::ReceteEkran(qint64 urunId, const QString& urunAd, QWidget* ebeveyn)
    : YonetimSayfasi(u"Recete: "_s + urunAd, renk::birincil, ebeveyn), m_urunId(urunId), m_urunAd(urunAd) {
    QToolButton* ekle = eylemEkle("add", u"Hammadde Ekle"_s);
    connect(ekle, &QToolButton::clicked, this, [this] { bekleme::sessiz(_kalemEkle()); });
    // The card list takes the stretch, so the cost panel added later keeps its own height below
    // it.
    m_liste = new KartListesi(icerik(), 12, 8);
    icerikDuzeni()->addWidget(m_liste, 1);
}

QCoro::Task<> ReceteEkran::_yukle() {
    QPointer<ReceteEkran> self(this);
    yukleniyorAyarla(true);
    // One after the other, the recipe first.
    Json recete = co_await Api::ynRecete(m_urunId);
    if (!self) co_return;
    const Json stok = co_await Api::ynStok(u"liste"_s);
    if (!self) co_return;
    // Both answers are stored only after both requests returned, so the page never pairs a new
    // recipe with an old stock list.
    m_recete = std::move(recete);
    // This list feeds the add dialog and the empty-stock check in _kalemEkle.
    m_hammaddeler = json::dizi(stok, "hammaddeler");
    yukleniyorAyarla(false);
    _ciz();
}

void ReceteEkran::_ciz() {
    QVBoxLayout* sutun = m_liste->bosalt();
    // A static empty array lets kalemler stay a reference when no recipe has loaded.
    static const Json hic = Json::array();
    const Json& kalemler = m_recete ? json::dizi(*m_recete, "recete") : hic;
    if (kalemler.empty()) {
        sutun->addWidget(tema::bosMetin(u"Recete bos. Saginda + ile hammadde ekleyin."_s, m_liste->sayfa()), 1);
    } else {
        for (const Json& kalem : kalemler) {
            auto* kart = new GolgeliKart(m_liste->sayfa(), 12);
            auto* k = new QVBoxLayout(kart);
            k->setContentsMargins(0, 0, 0, 0);
            auto* satir = new ListeSatiri(json::metinBicimi(kalem, "ad"), recete::kalemAltYazisi(kalem), kart);
            QToolButton* sil = satir->dugme("delete", renk::kirmizi, u"Sil"_s, false);
            // Asked first; a second tap while asked or before the reload asks nothing more.
            connect(sil, &QToolButton::clicked, this,
                    [this, sil, kalem] { bekleme::sessiz(_birKez(sil, _kalemSil(kalem))); });
            k->addWidget(satir);
            sutun->addWidget(kart);
        }
        sutun->addStretch(1);
    }

    // The old panel is hidden at once and deleted later by the event loop, then a fresh one is
    // built on each redraw.
    if (m_panel) {
        m_panel->hide();
        m_panel->deleteLater();
        m_panel = nullptr;
    }
    // With no answer, or when panelVar says no, the page has no cost panel at all.
    if (!m_recete || !recete::panelVar(*m_recete)) return;
    m_panel = new QFrame(icerik());
    m_panel->setObjectName(u"maliyetPaneli"_s);
    m_panel->setAttribute(Qt::WA_StyledBackground);
    m_panel->setStyleSheet(
        u"#maliyetPaneli { border-top: 1px solid %1; background: white; }"_s.arg(tema::css(renk::ayirac)));
    auto* p = new QVBoxLayout(m_panel);
    p->setContentsMargins(16, 10, 16, 12);
    p->setSpacing(0);
    const std::vector<recete::KarSatiri> satirlar = recete::panel(*m_recete);
    for (size_t i = 0; i < satirlar.size(); ++i) {
        const recete::KarSatiri& s = satirlar[i];
        // A big row, such as a total, gets a separator line with 6 px above and below it.
        if (s.buyuk) {
            auto* cizgi = new QFrame(m_panel);
            cizgi->setFrameShape(QFrame::HLine);
            cizgi->setFixedHeight(1);
            cizgi->setStyleSheet(u"background: %1; border: none;"_s.arg(tema::css(renk::ayirac)));
            p->addSpacing(6);
            p->addWidget(cizgi);
            p->addSpacing(6);
        }
        QWidget* satir = _karSatir(s.etiket, s.deger, s.renk, s.buyuk);
        // _karSatir returns an unparented widget; parenting it here ties its lifetime to the
        // panel.
        satir->setParent(m_panel);
        p->addWidget(satir);
    }
    // Added after the list in the same layout, so the panel sits under the cards.
    icerikDuzeni()->addWidget(m_panel);
}

QWidget* ReceteEkran::_karSatir(const QString& etiket, const QString& deger, quint32 renk, bool buyuk) {
    // No parent is set, so every caller must give the row one.
    auto* satir = new QWidget;
    auto* s = new QHBoxLayout(satir);
    s->setContentsMargins(0, 3, 0, 3);
    s->addWidget(tema::etiket(etiket, buyuk ? 16 : 13, false, renk::koyuGri, satir));
    s->addStretch(1);
    s->addWidget(tema::etiket(deger, buyuk ? 20 : 14, true, renk, satir));
    return satir;
}

QCoro::Task<> ReceteEkran::_kalemSil(Json kalem) {
    QPointer<ReceteEkran> self(this);
    const bool evet =
        co_await onayla(this, u"Sil"_s, json::metinBicimi(kalem, "ad") + u" receteden cikarilsin mi?"_s);
    if (!self || !evet) co_return;
    Json govde = Json::object();
    // The ingredient's id goes back exactly as it was received.
    govde["id"] = json::deger(kalem, "id");
    co_await _gonderVeYukle(Api::ynStok(u"recete_sil"_s, govde));
}

QCoro::Task<> ReceteEkran::_kalemEkle() {
    // With no raw materials the dialog would have nothing to offer, so only a hint is shown.
    if (m_hammaddeler.empty()) {
        mesaj(u"Once hammadde ekleyin (Stok Yonetimi)"_s);
        co_return;
    }
    QPointer<ReceteEkran> self(this);
    auto* diyalog = new ReceteKalemDiyalogu(m_hammaddeler, this);
    QPointer<ReceteKalemDiyalogu> d(diyalog);
    Json hammaddeId;
    QString miktar;
    // The values are copied out while the dialog still exists. The captured locals live in the
    // coroutine frame, which outlasts the dialog wait.
    connect(diyalog, &QDialog::accepted, this, [&hammaddeId, &miktar, d] {
        if (!d) return;
        hammaddeId = d->hammaddeId();
        miktar = d->miktarMetni();
    });
    const int sonuc = co_await diyalogBekle(diyalog);
    // Cancelling, or the page closing during the wait, sends nothing.
    if (!self || sonuc != QDialog::Accepted) co_return;
    const std::optional<Json> govde = recete::kalemGovdesi(m_urunId, hammaddeId, miktar);
    // When kalemGovdesi rejects the chosen id or amount, nothing is sent and no message is shown.
    if (!govde) co_return;
    co_await _gonderVeYukle(Api::ynStok(u"recete_ekle"_s, *govde));
}
