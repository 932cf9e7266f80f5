#include "settlement/urun_bol_diyalogu.h"

#include "kit/kisaltma.h"
#include "kit/mesaj_cubugu.h"
#include "kit/renk.h"
#include "kit/satir_listesi.h"
#include "kit/tema.h"
#include "service/api.h"
#include "service/bekleme.h"
#include "service/bicim.h"
#include "service/kayitlar.h"
#include "settlement/bolme.h"
#include "settlement/odeme_hesabi.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

UrunBolDiyalogu::UrunBolDiyalogu(QWidget* ebeveyn, AdisyonBaglami baglam, qint64 adisyonId, Json kalemler)
    : Diyalog(u"Urune Gore Bol"_s, 420, ebeveyn),
      m_baglam(std::move(baglam)),
      m_adisyonId(adisyonId),
      m_kalemler(std::move(kalemler)) {
    auto* sayfa = icerik()->parentWidget();
    icerik()->addWidget(tema::etiket(u"Bu kisinin yedigi urunleri secin"_s, 14, false, renk::koyuGri, sayfa));
    // Only the lines in view are made: a bill of thousands of lines costs a screenful.
    auto* liste = new SatirListesi([this](int sira, QWidget* ebeveyn) { return _satir(sira, ebeveyn); },
                                   [this](int sira) { return _metinler(sira); }, sayfa, 0, 6);
    liste->setAccessibleName(u"Bu kisinin yedigi urunleri secin"_s);
    liste->setFixedHeight(280);
    std::vector<SatirListesi::Satir> satirlar;
    for (const Json& kalem : m_kalemler) satirlar.push_back({kayit::odendiMi(kalem) ? 1 : 0, false, 0, true});
    liste->doldur(std::move(satirlar));
    icerik()->addWidget(liste);
    auto* ayirac = new QFrame(sayfa);
    ayirac->setFrameShape(QFrame::HLine);
    icerik()->addWidget(ayirac);
    m_secilen = tema::etiket({}, 16, true, renk::yesil, sayfa);
    icerik()->addWidget(m_secilen);

    connect(metinEylemi(u"Kapat"_s), &QPushButton::clicked, this, &QDialog::reject);
    m_tahsil = doluEylem(u"Tahsil Et"_s, renk::yesil);
    connect(m_tahsil, &QPushButton::clicked, this, [this] { bekleme::sessiz(_tahsilEt()); });
    _ciz();
}

QStringList UrunBolDiyalogu::_metinler(int sira) const {
    const Json& kalem = m_kalemler[sira];
    QStringList m{kisalt::satir(kayit::kisaMetin(kalem)), bicim::iki(kayit::tutar(kalem))};
    if (kayit::odendiMi(kalem)) m << u"Odendi"_s;
    return m;
}

QWidget* UrunBolDiyalogu::_satir(int sira, QWidget* ebeveyn) {
    const Json& kalem = m_kalemler[sira];
    const bool odendi = kayit::odendiMi(kalem);
    auto* w = new QWidget(ebeveyn);
    auto* satir = new QHBoxLayout(w);
    satir->setContentsMargins(0, 0, 0, 0);
    auto* sol = new QVBoxLayout;
    sol->setSpacing(0);
    auto* kutu = new QCheckBox(kisalt::satir(kayit::kisaMetin(kalem)), w);
    if (odendi) {
        // A paid line is shown struck through and can't be chosen again.
        kutu->setEnabled(false);
        QFont f = kutu->font();
        f.setStrikeOut(true);
        kutu->setFont(f);
        kutu->setStyleSheet(u"QCheckBox { color: %1; }"_s.arg(tema::css(renk::gri)));
    }
    sol->addWidget(kutu);
    if (odendi) sol->addWidget(tema::etiket(u"Odendi"_s, 11, true, renk::yesil, w));
    satir->addLayout(sol, 1);
    satir->addWidget(tema::etiket(bicim::iki(kayit::tutar(kalem)), 14, false, renk::yazi87, w));
    const auto id = json::tamsayi(kalem, "id");
    // A row made again shows whether it was ticked before it scrolled away.
    kutu->setChecked(kayit::isaretliMi(m_secili, id));
    connect(kutu, &QCheckBox::toggled, this, [this, id](bool isaretli) {
        if (!id) return;
        kayit::isaretle(m_secili, *id, isaretli);
        _ciz();
    });
    return w;
}

void UrunBolDiyalogu::_ciz() {
    m_secilen->setText(u"Secilen: "_s + bicim::tl(bolme::seciliToplam(m_kalemler, m_secili)));
    m_tahsil->setEnabled(!m_secili.empty() && !m_gonderiliyor);
}

QCoro::Task<> UrunBolDiyalogu::_tahsilEt() {
    if (m_secili.empty() || m_gonderiliyor || !m_baglam.gosteriliyor()) co_return;
    // What the steps after the answer need: the dialog closes before they run.
    const std::vector<qint64> secili = m_secili;
    const double tutar = bolme::seciliToplam(m_kalemler, secili);
    const qint64 adisyonId = m_adisyonId;
    const AdisyonBaglami baglam = m_baglam;
    const auto& yenile = baglam.yenile;
    const auto& kapat = baglam.kapat;
    Json idler = Json::array();
    for (qint64 id : secili) idler.push_back(id);
    const Json secilenKalemler = bolme::seciliKalemler(m_kalemler, secili);

    QPointer<UrunBolDiyalogu> self(this);
    m_gonderiliyor = true;
    _ciz();
    Json cevap;
    bool cevapGeldi = true;
    try {
        cevap = co_await Api::kismiOdeme(adisyonId, tutar, idler);
    } catch (...) {
        cevapGeldi = false;
    }
    if (!cevapGeldi) {
        // The part may have been taken: the dialog closes, the bill reloads, nothing is resent.
        if (self) reject();
        co_await baglam.odemeBelirsiz();
        co_return;
    }
    const bool tamam = json::dogruMu(cevap, "ok");
    if (tamam) {
        // The guest's receipt: the lines paid, at the amount the service recorded (cash).
        const double odenen = json::sayi(cevap, "odenen", tutar);
        co_await otomatikMusteriFisi(odeme::fisMasaAdi(cevap, baglam.masaAdi), secilenKalemler, u"nakit"_s, odenen,
                                     odenen, 0);
        co_await Api::okcMaliFis(u"nakit"_s, tutar);
    }
    if (!self) co_return;
    if (!tamam && json::dogruMu(cevap, "adisyon_degisti")) {
        // Another till settled or merged the bill meanwhile: these lines are no longer to be had
        // here. The dialog closes and the bill shows as it is now.
        reject();
        co_await baglam.reddedildi(cevap);
        co_return;
    }
    if (!tamam) {
        // Refused: the dialog stays as it was, without a message.
        m_gonderiliyor = false;
        _ciz();
        co_return;
    }
    accept();
    if (json::dogruMu(cevap, "kapandi")) {
        mesaj(u"Hesap tamamen odendi"_s, renk::yesil);
        if (yenile) co_await yenile();
        if (kapat) kapat();
        co_return;
    }
    mesaj(u"Odendi. Kalan: "_s + bicim::tl(json::sayi(cevap, "kalan", 0.0)), renk::birincil);
    if (yenile) co_await yenile();
    const Json adisyon = co_await Api::adisyon(baglam.masaId);
    const Json kalemler = json::dizi(adisyon, "kalemler");
    // The next guest: the screen that now shows the bill opens the dialog again.
    if (bolme::odenmemisVar(kalemler) && baglam.kalanlarlaDevam) baglam.kalanlarlaDevam(adisyonId, kalemler);
}
