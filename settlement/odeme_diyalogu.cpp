/*
 * Builds the payment dialog section by section and keeps the cashier's choices in members: ticked
 * complimentary ids, discount type, points to use, the looked-up customer with its settings, and
 * the payment type. Every change that touches money calls _ozetCiz, which recomputes the preview
 * through ozet() and odeme::hesapla and swaps in a new summary widget. _musteriBul fetches a
 * customer by phone. _bol hands the bill to the context's split callback. _tahsilEt snapshots the
 * state, sends the payment, closes the dialog and then drives the context callbacks and both
 * receipts.
 */
#include "settlement/odeme_diyalogu.h"

#include "kit/akis_duzeni.h"
#include "kit/ikon.h"
#include "kit/kisaltma.h"
#include "kit/mesaj_cubugu.h"
#include "kit/ozet_satiri.h"
#include "kit/renk.h"
#include "kit/satir_listesi.h"
#include "kit/tema.h"
#include "service/api.h"
#include "service/bekleme.h"
#include "service/bicim.h"
#include "service/kayitlar.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// An option's code, which is what the dialog stores and sends, and the label shown for it.
struct Secenek {
    const char* kod;
    const char* etiket;
};
constexpr Secenek odemeTipleri[] = {
    {"nakit", "Nakit"}, {"kart", "Kart"}, {"yemek_karti", "Yemek K."}, {"diger", "Diger"}};
// The first entry, "yok", is the combo's initial item and matches m_iskontoTip's default, so the
// two agree without any index change.
constexpr Secenek iskontoTipleri[] = {{"yok", "Yok"}, {"yuzde", "Yuzde %"}, {"tutar", "Tutar TL"}};

QFrame* ayirac(QWidget* ebeveyn) {
    auto* a = new QFrame(ebeveyn);
    a->setFrameShape(QFrame::HLine);
    a->setStyleSheet(u"color: %1;"_s.arg(tema::css(renk::ayirac)));
    return a;
}

}  // namespace

OdemeDiyalogu::OdemeDiyalogu(QWidget* ebeveyn, AdisyonBaglami baglam, qint64 adisyonId, Json odenmemisler,
                             bool sadakatGoster)
    : Diyalog(u"Odeme Al"_s, 420, ebeveyn),
      m_baglam(std::move(baglam)),
      m_adisyonId(adisyonId),
      m_odenmemisler(std::move(odenmemisler)),
      m_sadakat(sadakatGoster) {
    auto* sayfa = icerik()->parentWidget();
    auto baslik = [sayfa](const QString& metin) { return tema::etiket(metin, 15, true, renk::birincil, sayfa); };

    // 1. Loyalty customer.
    if (m_sadakat) {
        icerik()->addWidget(baslik(u"Musteri (Sadakat)"_s));
        // Built only when loyalty is shown; otherwise m_musteriKutusu stays null and m_telefon is
        // never made, so the customer lookup returns at once.
        m_musteriKutusu = new QWidget(sayfa);
        m_musteriDuzeni = new QVBoxLayout(m_musteriKutusu);
        m_musteriDuzeni->setContentsMargins(0, 0, 0, 0);
        icerik()->addWidget(m_musteriKutusu);
        _musteriCiz();
    }

    // 2. Complimentary lines.
    icerik()->addWidget(ayirac(sayfa));
    icerik()->addWidget(baslik(u"Ikram (ucretsiz yap)"_s));
    // Only the lines in view are made: a bill of thousands of lines costs a screenful. The list
    // is as tall as its lines up to about eight, then scrolls.
    auto* satirlar = new SatirListesi([this](int sira, QWidget* ebeveyn) { return _kalemSatiri(sira, ebeveyn); },
                                      [this](int sira) { return _kalemMetinleri(sira); }, sayfa, 0, 8);
    satirlar->setAccessibleName(u"Ikram (ucretsiz yap)"_s);
    // One row per unpaid line, all described alike; when the lines are not an array the list is
    // empty and is hidden below.
    std::vector<SatirListesi::Satir> kalemler(m_odenmemisler.is_array() ? m_odenmemisler.size() : 0,
                                              SatirListesi::Satir{0, false, 0, true});
    satirlar->doldur(std::move(kalemler));
    if (satirlar->sayi() > 0)
        satirlar->setFixedHeight(qMin(satirlar->icerikYuksekligi(),
                                      satirlar->icerikYuksekligi() * 17 / (2 * satirlar->sayi()) + 1));
    else
        satirlar->hide();
    icerik()->addWidget(satirlar);

    // 3. Discount.
    icerik()->addWidget(ayirac(sayfa));
    icerik()->addWidget(baslik(u"Iskonto"_s));
    auto* iskonto = new QHBoxLayout;
    m_iskontoTipi = new QComboBox(sayfa);
    for (const Secenek& s : iskontoTipleri)
        m_iskontoTipi->addItem(QString::fromLatin1(s.etiket), QString::fromLatin1(s.kod));
    m_iskontoDegeri = new QLineEdit(sayfa);
    m_iskontoDegeri->setPlaceholderText(u"Deger"_s);
    m_iskontoDegeri->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_iskontoDegeri->hide();
    iskonto->addWidget(m_iskontoTipi, 1);
    iskonto->addWidget(m_iskontoDegeri, 1);
    icerik()->addLayout(iskonto);
    connect(m_iskontoTipi, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_iskontoTip = m_iskontoTipi->itemData(i).toString();
        // The typed text stays when the type changes.
        m_iskontoDegeri->setVisible(m_iskontoTip != QLatin1String("yok"));
        _ozetCiz();
    });
    // Each keystroke recomputes the preview; text that bicim::sayiGirdisi can't read counts as a 0
    // discount.
    connect(m_iskontoDegeri, &QLineEdit::textChanged, this, [this] { _ozetCiz(); });

    // 4. Sums.
    icerik()->addWidget(ayirac(sayfa));
    m_ozetKutusu = new QWidget(sayfa);
    m_ozetDuzeni = new QVBoxLayout(m_ozetKutusu);
    m_ozetDuzeni->setContentsMargins(0, 0, 0, 0);
    m_ozetDuzeni->setSpacing(0);
    icerik()->addWidget(m_ozetKutusu);

    // 5. Payment type.
    icerik()->addWidget(baslik(u"Odeme Tipi"_s));
    auto* cipler = new QWidget(sayfa);
    auto* akis = new AkisDuzeni(cipler, 6, 6);
    auto* grup = new QButtonGroup(this);
    for (const Secenek& s : odemeTipleri) {
        auto* cip = new QPushButton(QString::fromLatin1(s.etiket), cipler);
        cip->setCheckable(true);
        cip->setAutoExclusive(true);  // one of a set: announced as a radio button
        cip->setChecked(m_tip == QLatin1String(s.kod));
        cip->setCursor(Qt::PointingHandCursor);
        cip->setStyleSheet(
            u"QPushButton { border: 1px solid #BDBDBD; border-radius: 16px; padding: 6px 14px;"
            " background: white; }"
            "QPushButton:checked { background: %1; color: white; border-color: %1; }"_s.arg(tema::css(renk::birincil)));
        grup->addButton(cip);
        const QString kod = QString::fromLatin1(s.kod);
        // Only a click updates m_tip; the checked state set above already matches its initial
        // value, so the two agree from the start.
        connect(cip, &QPushButton::clicked, this, [this, kod] { m_tip = kod; });
        akis->addWidget(cip);
    }
    grup->setExclusive(true);
    icerik()->addWidget(cipler);

    // Actions.
    auto* bol = new QPushButton(ikon::ikon("call_split", tema::renk(renk::mor), 18), u"Bol"_s, this);
    tema::metinDugme(bol, renk::mor);
    eylemEkle(bol);
    QPushButton* iptal = metinEylemi(u"Iptal"_s);
    m_tahsil = doluEylem(u"Tahsil Et + Fis"_s, renk::yesil);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    // The payment runs as a coroutine, and its own m_gonderiliyor check ignores taps while one is
    // in flight.
    connect(m_tahsil, &QPushButton::clicked, this, [this] { bekleme::sessiz(_tahsilEt()); });
    connect(bol, &QPushButton::clicked, this, [this] { _bol(); });
    // The first preview has to come after m_iskontoDegeri exists, because ozet() reads its text.
    _ozetCiz();
}

// The row's texts without building its widget: the line's shortened text and its amount. `sira`
// indexes m_odenmemisler and must lie within it.
QStringList OdemeDiyalogu::_kalemMetinleri(int sira) const {
    const Json& kalem = m_odenmemisler[sira];
    return {kisalt::satir(kayit::kisaMetin(kalem)), bicim::iki(kayit::tutar(kalem))};
}

// Builds one complimentary row on demand. Ticking adds or removes the line id in m_ikramlar and
// redraws the sums; a line without an integer id can be ticked but changes nothing.
QWidget* OdemeDiyalogu::_kalemSatiri(int sira, QWidget* ebeveyn) {
    const Json& kalem = m_odenmemisler[sira];
    auto* satir = new QWidget(ebeveyn);
    auto* duzen = new QHBoxLayout(satir);
    duzen->setContentsMargins(0, 0, 0, 0);
    auto* kutu = new QCheckBox(kisalt::satir(kayit::kisaMetin(kalem)), satir);
    const auto id = json::tamsayi(kalem, "id");
    // A row made again shows what was ticked on it before it scrolled away.
    kutu->setChecked(kayit::isaretliMi(m_ikramlar, id));
    connect(kutu, &QCheckBox::toggled, this, [this, id](bool isaretli) {
        if (!id) return;
        kayit::isaretle(m_ikramlar, *id, isaretli);
        _ozetCiz();
    });
    duzen->addWidget(kutu, 1);
    duzen->addWidget(tema::etiket(bicim::iki(kayit::tutar(kalem)), 14, false, renk::yazi87, satir));
    return satir;
}

// Packs the dialog's state into an odeme::Girdi and lets odeme::hesapla do the arithmetic. The
// lines and the customer settings go by pointer and are read only during this call; with no
// settings the pointer is null and hesapla deducts no points.
odeme::Ozet OdemeDiyalogu::ozet() const {
    odeme::Girdi g;
    g.odenmemisler = &m_odenmemisler;
    g.ikramlar = m_ikramlar;
    g.iskontoTip = m_iskontoTip;
    g.iskontoMetni = m_iskontoDegeri->text();
    g.kullanPuan = m_kullanPuan;
    g.musteriAyar = m_musteriAyar ? &*m_musteriAyar : nullptr;
    g.oncedenOdenen = m_baglam.oncedenOdenen;
    return odeme::hesapla(g);
}

// Builds the new summary in full before removing the old one. The rows are the subtotal, each
// nonzero deduction in red, the bold NET, then the included VAT per rate in small muted text.
void OdemeDiyalogu::_ozetCiz() {
    const odeme::Ozet o = ozet();
    auto* yeni = new QWidget(m_ozetKutusu);
    auto* d = new QVBoxLayout(yeni);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    d->addWidget(new OzetSatiri(u"Ara Toplam"_s, bicim::tl(o.araToplam), false, std::nullopt, yeni));
    if (o.iskonto > 0)
        d->addWidget(new OzetSatiri(u"Iskonto"_s, u"-"_s + bicim::tl(o.iskonto), false, renk::kirmizi, yeni));
    // Every figure that is taken off has its row, so the rows add up to NET to the kurus.
    if (o.oncedenOdenen > 0)
        d->addWidget(
            new OzetSatiri(u"Onceden odenen"_s, u"-"_s + bicim::tl(o.oncedenOdenen), false, renk::kirmizi, yeni));
    if (o.puanDegeri > 0)
        d->addWidget(new OzetSatiri(u"Puan indirimi"_s, u"-"_s + bicim::tl(o.puanDegeri), false, renk::kirmizi, yeni));
    d->addWidget(new OzetSatiri(u"NET"_s, bicim::tl(o.net), true, std::nullopt, yeni));
    for (const auto& [oran, tutar] : o.kdv) {
        auto* satir = new OzetSatiri(odeme::kdvEtiketi(oran), bicim::tl(tutar), false, std::nullopt, yeni);
        tema::yazi(satir->etiket(), 11, false, renk::soluk);
        tema::yazi(satir->deger(), 11, false, renk::soluk);
        d->addWidget(satir);
    }
    // takeAt(0) until null empties the layout. Each old widget is hidden so it vanishes now, and
    // deleteLater frees it later from the event loop.
    while (QLayoutItem* oge = m_ozetDuzeni->takeAt(0)) {
        if (QWidget* w = oge->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete oge;
    }
    m_ozetDuzeni->addWidget(yeni);
    yeni->show();
}

// Redraws the customer area from m_musteri. With no customer it shows a phone field and a find
// button; otherwise it shows a card with the name, a remove button, points, stamps and the
// use-points box.
void OdemeDiyalogu::_musteriCiz() {
    if (!m_musteriKutusu) return;
    while (QLayoutItem* oge = m_musteriDuzeni->takeAt(0)) {
        if (QWidget* w = oge->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete oge;
    }
    // The old phone field is being deleted, so the pointer is cleared; only the branch below sets
    // it again, and _musteriBul treats null as nothing to look up.
    m_telefon = nullptr;
    auto* icerikKutusu = new QWidget(m_musteriKutusu);
    auto* d = new QVBoxLayout(icerikKutusu);
    d->setContentsMargins(0, 0, 0, 0);
    if (!m_musteri) {
        auto* satir = new QHBoxLayout;
        m_telefon = new QLineEdit(icerikKutusu);
        m_telefon->setPlaceholderText(u"Telefon (05XX...)"_s);
        m_telefon->setInputMethodHints(Qt::ImhDialableCharactersOnly);
        auto* bul = new QPushButton(u"Bul"_s, icerikKutusu);
        tema::doluDugme(bul, renk::birincil);
        connect(bul, &QPushButton::clicked, this, [this] { bekleme::sessiz(_musteriBul()); });
        // Enter in the phone field looks the customer up; it never takes the payment.
        enterIle(m_telefon, [self = QPointer<OdemeDiyalogu>(this)] {
            if (self) bekleme::sessiz(self->_musteriBul());
        });
        satir->addWidget(m_telefon, 1);
        satir->addWidget(bul);
        d->addLayout(satir);
    } else {
        const Json& m = *m_musteri;
        const Json& ayar = m_musteriAyar ? *m_musteriAyar : Json::object();
        auto* kutu = new QFrame(icerikKutusu);
        kutu->setObjectName(u"musteriKutusu"_s);
        tema::kart(kutu, 8, 0xFFEFF6FF);
        auto* k = new QVBoxLayout(kutu);
        k->setContentsMargins(12, 8, 8, 8);
        auto* ust = new QHBoxLayout;
        QLabel* ad = tema::etiket(kisalt::satir(odeme::musteriAdi(m)), 15, true, renk::birincil, kutu);
        tema::tekSatir(ad);
        ust->addWidget(ad, 1);
        auto* kaldir = new QToolButton(kutu);
        kaldir->setIcon(ikon::ikon("close", tema::renk(renk::koyuGri), 16));
        tema::ipucu(kaldir, u"Musteriyi kaldir"_s);
        kaldir->setAutoRaise(true);
        // Removing the customer also drops the points in use, so the preview stops deducting them;
        // the lookup's settings stay but go unused without points.
        connect(kaldir, &QToolButton::clicked, this, [this] {
            m_musteri.reset();
            m_kullanPuan = 0;
            _musteriCiz();
            _ozetCiz();
        });
        ust->addWidget(kaldir);
        k->addLayout(ust);
        const bool puanAktif = json::birMi(ayar, "puan_aktif");
        auto* bilgi = new QHBoxLayout;
        if (puanAktif)
            bilgi->addWidget(
                tema::etiket(kisalt::satir(u"Puan: "_s + json::metinBicimi(m, "puan")), 13, true, renk::yesil, kutu));
        if (json::birMi(ayar, "damga_aktif"))
            bilgi->addWidget(tema::etiket(kisalt::satir(u"Damga: "_s + json::metinBicimi(m, "damga") + u"/"_s +
                                                        json::metinBicimi(ayar, "damga_hedef")),
                                          13, true, renk::amber, kutu));
        bilgi->addStretch(1);
        k->addLayout(bilgi);
        // The use-points box appears only when points are enabled and the customer has a positive
        // balance.
        if (puanAktif && json::sayi(m, "puan", 0.0) > 0) {
            auto* puan = new QCheckBox(kisalt::satir(odeme::puanMetni(m, ayar)), kutu);
            puan->setChecked(m_kullanPuan > 0);
            connect(puan, &QCheckBox::toggled, this, [this](bool isaretli) {
                // Ticking spends the whole balance, or 0 when the balance isn't an integer;
                // hesapla then caps its value at what is still owed.
                m_kullanPuan = isaretli && m_musteri ? json::tamsayi(*m_musteri, "puan").value_or(0) : 0;
                _ozetCiz();
            });
            k->addWidget(puan);
        }
        d->addWidget(kutu);
    }
    m_musteriDuzeni->addWidget(icerikKutusu);
    icerikKutusu->show();
}

// Looks the customer up by the trimmed phone text and, on success, redraws both the card and the
// sums.
QCoro::Task<> OdemeDiyalogu::_musteriBul() {
    if (!m_telefon) co_return;
    const QString telefon = m_telefon->text().trimmed();
    // A 10-character entry is sent; a 9-character one returns without any message.
    if (telefon.size() <= 9) co_return;
    // The dialog may close while the request is out, and the guard stops the steps that follow.
    QPointer<OdemeDiyalogu> self(this);
    const Json cevap = co_await Api::musteriBul(telefon);
    if (!self) co_return;
    // Not found (a number typed with blanks, a new guest): said, not left to look like nothing.
    if (!json::dogruMu(cevap, "ok")) {
        mesaj(json::hata(cevap), renk::kirmizi);
        co_return;
    }
    m_musteri = json::nesne(cevap, "musteri");
    m_musteriAyar = json::nesne(cevap, "ayar");
    _musteriCiz();
    _ozetCiz();
}

// Hands the bill to the context's split callback with the preview's subtotal, which leaves out
// ticked complimentary lines. Everything is copied out before reject(), so the callback never
// reads the closed dialog.
void OdemeDiyalogu::_bol() {
    const auto bol = m_baglam.bol;
    const qint64 adisyonId = m_adisyonId;
    const Json odenmemisler = m_odenmemisler;
    const double araToplam = ozet().araToplam;
    reject();
    if (bol) bol(adisyonId, odenmemisler, araToplam);
}

QCoro::Task<> OdemeDiyalogu::_tahsilEt() {
    if (m_gonderiliyor) co_return;
    // Everything the steps after the answer need: the dialog is closed by then.
    const AdisyonBaglami baglam = m_baglam;
    const odeme::Ozet o = ozet();
    const QString tip = m_tip;
    const std::vector<qint64> ikramlar = m_ikramlar;
    Json ikramIdler = Json::array();
    for (qint64 id : ikramlar) ikramIdler.push_back(id);
    const qint64 musteriId = m_musteri ? json::tamsayi(*m_musteri, "id").value_or(0) : 0;
    // The receipt lines are fixed here, from the ticks as they stand when the payment is sent.
    const Json fisKalemleri = odeme::fisKalemleri(m_odenmemisler, ikramlar);
    const qint64 adisyonId = m_adisyonId;
    // The lines this dialog shows: the service takes the payment only while they are the bill's
    // unpaid lines, so another till's order or merge meanwhile is not paid unseen.
    Json kalemIdler = odeme::kalemIdleri(m_odenmemisler);

    QPointer<OdemeDiyalogu> self(this);
    // A double tap must not take two payments: the button waits for the answer.
    m_gonderiliyor = true;
    // m_gonderiliyor is left set, because every path below closes the dialog.
    m_tahsil->setEnabled(false);
    Json cevap;
    bool cevapGeldi = true;
    try {
        // The discount goes as the chosen type and the typed number, not the rounded amount; the
        // service works that out itself.
        cevap =
            co_await Api::odemeAl(adisyonId, tip, ikramIdler, m_iskontoTip, m_kullanPuan, musteriId, o.iskontoDegeri,
                                  std::move(kalemIdler));
    } catch (...) {
        // Any exception counts as no answer at all.
        cevapGeldi = false;
    }
    if (!cevapGeldi) {
        // The payment may have been taken: this dialog's lines and sums may be stale. It closes;
        // the cashier checks the reloaded bill before paying again.
        if (self) self->reject();
        co_await baglam.odemeBelirsiz();
        co_return;
    }
    // The dialog closes whether the answer accepts or refuses; a refusal is handed to the context.
    if (self) self->accept();
    // Nothing further runs once the context reports that the bill is no longer shown.
    if (!baglam.gosteriliyor()) co_return;
    if (!json::dogruMu(cevap, "ok")) {
        co_await baglam.reddedildi(cevap);
        co_return;
    }
    // The guest receipt prints the service's figures from the answer, 0 where one is missing,
    // under the table name the answer gives.
    co_await otomatikMusteriFisi(odeme::fisMasaAdi(cevap, baglam.masaAdi), fisKalemleri, tip,
                                 json::sayi(cevap, "ara_toplam", 0.0), json::sayi(cevap, "net", 0.0),
                                 json::sayi(cevap, "iskonto", 0.0));
    // The net as text read back as a number; 0 when it isn't one.
    const double net = odeme::sayiOku(json::metinBicimi(cevap, "net"));
    // The fiscal receipt takes the payment type and the net as read back, so "10.5" gives 10.5.
    co_await Api::okcMaliFis(tip, net);
    mesaj(u"Odeme alindi: "_s + bicim::tl(net), renk::yesil);
    if (baglam.kapat) baglam.kapat();
}
