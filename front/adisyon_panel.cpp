#include "front/adisyon_panel.h"

#include "front/kat_plani.h"
#include "front/siparis_ekran.h"
#include "kit/diyalog.h"
#include "kit/gezgin.h"
#include "kit/ikon.h"
#include "kit/kisaltma.h"
#include "kit/mesaj_cubugu.h"
#include "kit/renk.h"
#include "kit/satir_listesi.h"
#include "kit/tema.h"
#include "printing/yazici.h"
#include "service/api.h"
#include "service/ayar.h"
#include "service/bekleme.h"
#include "service/bicim.h"
#include "service/kayitlar.h"
#include "settlement/bolme_secici.h"
#include "settlement/esit_bol_diyalogu.h"
#include "settlement/masa_tasi_diyalogu.h"
#include "settlement/odeme_diyalogu.h"
#include "settlement/urun_bol_diyalogu.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QString isletmeAdi() {
    const auto& k = Api::kullanici();
    return k ? json::metinBicimi(*k, "isletme_ad") : QString();
}

// A line of the bill: text, extras, the paid badge and the amount.
QWidget* kalemSatiri(const Json& kalem, QWidget* ebeveyn) {
    const bool odendi = kayit::odendiMi(kalem);
    auto* kutu = new QFrame(ebeveyn);
    kutu->setObjectName(u"kalemKutusu"_s);
    tema::kart(kutu, 8, renk::satirKutusu);
    auto* satir = new QHBoxLayout(kutu);
    satir->setContentsMargins(12, 10, 12, 10);
    auto* sol = new QVBoxLayout;
    sol->setSpacing(2);
    auto ciz = [odendi](QLabel* e, int boyut, bool kalin, quint32 renk) {
        tema::yazi(e, boyut, kalin, odendi ? renk::gri : renk);
        if (odendi) {
            QFont f = e->font();
            f.setStrikeOut(true);
            e->setFont(f);
        }
    };
    auto* metin = new QLabel(kisalt::paragraf(kayit::satirMetni(kalem)), kutu);
    metin->setWordWrap(true);
    ciz(metin, 15, true, renk::yazi);
    sol->addWidget(metin);
    if (kayit::dolu(kalem, "ekstralar")) {
        auto* ekstra = new QLabel(kisalt::paragraf(u"+ "_s + json::metinBicimi(kalem, "ekstralar")), kutu);
        ekstra->setWordWrap(true);
        ciz(ekstra, 13, false, renk::amber);
        sol->addWidget(ekstra);
    }
    if (odendi) sol->addWidget(tema::etiket(u"Odendi"_s, 11, true, renk::yesil, kutu));
    satir->addLayout(sol, 1);
    auto* tutar = new QLabel(bicim::iki(kayit::tutar(kalem)), kutu);
    ciz(tutar, 15, true, renk::yazi);
    satir->addWidget(tutar, 0, Qt::AlignTop);
    return kutu;
}

// The texts a line's row shows, to find it by one of them.
QStringList kalemMetinleri(const Json& kalem) {
    QStringList m{kisalt::paragraf(kayit::satirMetni(kalem)), bicim::iki(kayit::tutar(kalem))};
    if (kayit::dolu(kalem, "ekstralar")) m << kisalt::paragraf(u"+ "_s + json::metinBicimi(kalem, "ekstralar"));
    if (kayit::odendiMi(kalem)) m << u"Odendi"_s;
    return m;
}

}  // namespace

AdisyonPanel::AdisyonPanel(Json masa, Yenile onYenile, Kapat onKapat, QWidget* ebeveyn)
    : QWidget(ebeveyn), m_masa(std::move(masa)), m_onYenile(std::move(onYenile)), m_onKapat(std::move(onKapat)) {
    _kur();
    _ciz();
}

void AdisyonPanel::guncelle(Json masa) {
    // The floor redraws on every call poll; the same inputs leave the panel as it is, so a
    // long bill keeps its place and a press landing meanwhile is not lost.
    if (masa == m_masa) return;
    m_masa = std::move(masa);
    _ciz();
}

void AdisyonPanel::notAyarla(const QString& metin) {
    if (metin == m_notMetni) return;
    m_notMetni = metin;
    _ciz();
}

void AdisyonPanel::kaldir() {
    m_kaldirildi = true;
    hide();
    deleteLater();
}

int AdisyonPanel::kaydirmaYeri() const {
    return m_bekleyenYer.value_or(m_liste->verticalScrollBar()->value());
}

void AdisyonPanel::kaydirmaYeriAyarla(int yer) {
    QScrollBar* cubuk = m_liste->verticalScrollBar();
    cubuk->setValue(yer);
    if (cubuk->maximum() < yer)
        m_bekleyenYer = yer;
    else
        m_bekleyenYer.reset();
}

const Json& AdisyonPanel::adisyon() const {
    return json::nesne(m_masa, "adisyon");
}
const Json& AdisyonPanel::kalemler() const {
    return json::dizi(adisyon(), "kalemler");
}
double AdisyonPanel::toplam() const {
    return json::sayi(adisyon(), "toplam", 0.0);
}

void AdisyonPanel::_kur() {
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);

    // Header band.
    auto* baslik = new QFrame(this);
    baslik->setObjectName(u"adisyonBasligi"_s);
    tema::kart(baslik, 0, renk::birincil);
    baslik->setStyleSheet(baslik->styleSheet() + u" #adisyonBasligi QToolButton { border: none; padding: 6px; }"_s);
    auto* b = new QHBoxLayout(baslik);
    b->setContentsMargins(16, 12, 8, 12);
    m_baslik = tema::etiket({}, 20, true, renk::beyaz, baslik);
    // A long table name gives way to the move and close buttons.
    tema::tekSatir(m_baslik);
    b->addWidget(m_baslik, 1);
    auto* tasi = new QToolButton(baslik);
    tasi->setIcon(ikon::ikon("swap_horiz", Qt::white));
    tema::ipucu(tasi, u"Masa Tasi"_s);
    auto* kapat = new QToolButton(baslik);
    kapat->setIcon(ikon::ikon("close", Qt::white));
    tema::ipucu(kapat, u"Kapat"_s);
    // The cashier's keys, told in the tooltips.
    tema::kisayol(kapat, Qt::Key_Escape, u"Kapat (Esc)"_s);
    b->addWidget(tasi);
    b->addWidget(kapat);
    d->addWidget(baslik);
    connect(tasi, &QToolButton::clicked, this, [this] { bekleme::sessiz(_masaTasi()); });
    connect(kapat, &QToolButton::clicked, this, [this] {
        if (m_onKapat) m_onKapat();
    });

    // The lines: the empty text, or the list with the two print buttons under it.
    m_bosAlan = new QWidget(this);
    auto* bos = new QVBoxLayout(m_bosAlan);
    bos->setContentsMargins(16, 0, 16, 0);
    bos->addStretch(1);
    m_bos = tema::bosMetin(u"Henuz siparis yok"_s, m_bosAlan);
    bos->addWidget(m_bos);
    m_not = tema::etiket({}, 14, true, renk::birincil, m_bosAlan);
    m_not->setAlignment(Qt::AlignCenter);
    m_not->setWordWrap(true);
    bos->addWidget(m_not);
    bos->addStretch(1);
    d->addWidget(m_bosAlan, 1);
    // Only the lines in view are made: a bill of thousands of lines costs a screenful.
    m_liste = new SatirListesi(
        [this](int sira, QWidget* ebeveyn) { return kalemSatiri(m_cizilenKalemler[sira], ebeveyn); },
        [this](int sira) { return kalemMetinleri(m_cizilenKalemler[sira]); }, this, 12, 8);
    m_liste->setAccessibleName(u"Adisyon kalemleri"_s);
    QScrollBar* cubuk = m_liste->verticalScrollBar();
    connect(cubuk, &QScrollBar::rangeChanged, this, [this, cubuk](int, int azami) {
        if (!m_bekleyenYer) return;
        cubuk->setValue(qMin(*m_bekleyenYer, azami));
        if (azami >= *m_bekleyenYer) m_bekleyenYer.reset();
    });
    // The user's own scrolling wins over a place still waiting for its lines.
    connect(cubuk, &QScrollBar::actionTriggered, this, [this] { m_bekleyenYer.reset(); });
    d->addWidget(m_liste, 1);
    m_yazdirSatiri = new QWidget(this);
    auto* yazdir = new QHBoxLayout(m_yazdirSatiri);
    yazdir->setContentsMargins(12, 8, 12, 8);
    auto* mutfak =
        new QPushButton(ikon::ikon("restaurant", tema::renk(renk::birincil), 18), u"Mutfak Fisi"_s, m_yazdirSatiri);
    auto* adisyonDugme =
        new QPushButton(ikon::ikon("receipt", tema::renk(renk::birincil), 18), u"Adisyon"_s, m_yazdirSatiri);
    tema::cerceveliDugme(mutfak, renk::birincil);
    tema::cerceveliDugme(adisyonDugme, renk::birincil);
    tema::kisayol(adisyonDugme, Qt::Key_F3, u"Adisyon (F3)"_s);
    yazdir->addWidget(mutfak, 1);
    yazdir->addWidget(adisyonDugme, 1);
    d->addWidget(m_yazdirSatiri);
    connect(mutfak, &QPushButton::clicked, this, [this] { bekleme::sessiz(_mutfakYazdir(kalemler())); });
    connect(adisyonDugme, &QPushButton::clicked, this,
            [this] { bekleme::sessiz(_adisyonYazdir(kalemler(), toplam())); });

    // Footer.
    auto [alt, a, toplamEtiketi, toplamAdi] = tema::toplamAlti(this, u"TOPLAM"_s, 26);
    m_toplam = toplamEtiketi;
    m_toplamAdi = toplamAdi;
    // After parts were paid: what they took, above what is still open.
    m_odenen = tema::etiket({}, 13, false, renk::koyuGri, alt);
    m_odenen->setAlignment(Qt::AlignRight);
    a->insertWidget(0, m_odenen);
    auto* dugmeler = new QHBoxLayout;
    auto* siparis = new QPushButton(ikon::ikon("add", Qt::white, 20), u"Siparis"_s, alt);
    tema::doluDugme(siparis, renk::yesil, renk::beyaz, 54);
    m_odeme = new QPushButton(ikon::ikon("payments", Qt::white, 20), u"Odeme"_s, alt);
    tema::doluDugme(m_odeme, renk::birincil, renk::beyaz, 54);
    tema::kisayol(siparis, Qt::Key_F2, u"Siparis (F2)"_s);
    tema::kisayol(m_odeme, Qt::Key_F4, u"Odeme (F4)"_s);
    dugmeler->addWidget(siparis, 1);
    dugmeler->addWidget(m_odeme, 1);
    a->addLayout(dugmeler);
    d->addWidget(alt);
    connect(siparis, &QPushButton::clicked, this, [this] { bekleme::sessiz(_siparis()); });
    connect(m_odeme, &QPushButton::clicked, this,
            [this] { bekleme::sessiz(_odemeDialog(json::deger(adisyon(), "adisyon_id"), kalemler())); });
}

void AdisyonPanel::_ciz() {
    m_baslik->setText(kisalt::satir(json::metinBicimi(m_masa, "ad")));
    const Json& satirlar = kalemler();
    if (satirlar != m_cizilenKalemler) {
        // The rows are made anew inside the same list, which keeps its scroll position. Each line
        // is a card of its own; lines look alike by whether they carry extras and are paid.
        m_cizilenKalemler = satirlar;
        std::vector<SatirListesi::Satir> turler;
        turler.reserve(m_cizilenKalemler.size());
        for (const Json& kalem : m_cizilenKalemler)
            turler.push_back({(kayit::dolu(kalem, "ekstralar") ? 1 : 0) + (kayit::odendiMi(kalem) ? 2 : 0), false, 0, true});
        m_liste->doldur(std::move(turler));
    }
    m_bosAlan->setVisible(satirlar.empty());
    m_not->setText(m_notMetni);
    m_not->setVisible(!m_notMetni.isEmpty());
    m_liste->setVisible(!satirlar.empty());
    m_yazdirSatiri->setVisible(!satirlar.empty());
    // Once parts are paid the bill shows what is left to pay, as its tile does.
    const kat::AdisyonAlti a = kat::adisyonAlti(adisyon(), toplam());
    m_odenen->setVisible(!a.odenen.isEmpty());
    m_odenen->setText(a.odenen);
    m_toplamAdi->setText(a.ad);
    m_toplam->setText(a.tutar);
    m_odeme->setEnabled(!satirlar.empty());
}

void AdisyonPanel::_yaziciYok() {
    mesaj(u"Once yazici secin (ust menu yazici ikonu)"_s, renk::kirmizi);
}

QCoro::Task<> AdisyonPanel::_adisyonYazdir(Json kalemler, double toplam) {
    if (!Ayar::yazici) {
        _yaziciYok();
        co_return;
    }
    QPointer<AdisyonPanel> self(this);
    const bool tamam = co_await Yazici::musteriFisi(*Ayar::yazici, Ayar::genislik, isletmeAdi(), std::move(kalemler),
                                                    json::metinBicimi(m_masa, "ad"), u"BEKLEMEDE"_s, toplam, toplam);
    if (!self || !self->ekranda()) co_return;
    if (tamam)
        mesaj(u"Adisyon yazdirildi"_s, renk::yesil);
    else
        mesaj(u"Yazdirma hatasi"_s, renk::kirmizi);
}

QCoro::Task<> AdisyonPanel::_mutfakYazdir(Json kalemler) {
    if (!Ayar::yazici) {
        _yaziciYok();
        co_return;
    }
    QPointer<AdisyonPanel> self(this);
    const bool tamam = co_await Yazici::mutfakFisi(*Ayar::yazici, Ayar::genislik, std::move(kalemler),
                                                   json::metinBicimi(m_masa, "ad"));
    if (!self || !self->ekranda()) co_return;
    if (tamam)
        mesaj(u"Mutfak fisi yazdirildi"_s, renk::yesil);
    else
        mesaj(u"Yazdirma hatasi"_s, renk::kirmizi);
}

QCoro::Task<> AdisyonPanel::_siparis() {
    QPointer<AdisyonPanel> self(this);
    // The order goes onto the bill shown here (none for a free table), never onto another one.
    auto* ekran = new SiparisEkran(json::id(m_masa), json::metinBicimi(m_masa, "ad"), json::deger(adisyon(), "adisyon_id"));
    Gezgin::ornek()->push(ekran);
    co_await bekleme::yokOlus(ekran);
    if (!self) co_return;
    // The host's reload runs on its own; the panel only waits for it.
    Yenile yenile = m_onYenile;
    if (yenile) co_await yenile();
}

AdisyonBaglami AdisyonPanel::_baglam() {
    AdisyonBaglami b;
    b.masaId = json::id(m_masa);
    b.masaAdi = json::metinBicimi(m_masa, "ad");
    b.oncedenOdenen = json::sayi(adisyon(), "onceden_odenen", 0.0);
    const QPointer<AdisyonPanel> self(this);
    b.ekranda = [self] { return self && self->ekranda(); };
    b.yenile = m_onYenile;
    b.kapat = m_onKapat;
    b.bol = [self](qint64 adisyonId, Json odenmemisler, double araToplam) {
        if (self) bekleme::sessiz(self->_bolDialog(adisyonId, std::move(odenmemisler), araToplam));
    };
    // After a reload the column shows a new panel of the same table: the next guest's dialog
    // opens over that one.
    b.kalanlarlaDevam = [sutun = QPointer<QWidget>(parentWidget()), masaId = b.masaId](qint64 adisyonId,
                                                                                       Json kalemler) {
        if (AdisyonPanel* yeni = ekrandaki(sutun, masaId)) bekleme::sessiz(yeni->_urunBol(adisyonId, kalemler));
    };
    return b;
}

AdisyonPanel* AdisyonPanel::ekrandaki(QWidget* sutun, qint64 masaId) {
    if (!sutun) return nullptr;
    for (AdisyonPanel* p : sutun->findChildren<AdisyonPanel*>(Qt::FindDirectChildrenOnly))
        if (p->ekranda() && json::tamsayi(p->masa(), "id") == masaId) return p;
    return nullptr;
}

QCoro::Task<> AdisyonPanel::_odemeDialog(Json adisyonId, Json kalemler) {
    const Json odenmemisler = kayit::odenmemisler(kalemler);
    if (odenmemisler.empty()) {
        mesaj(u"Tum urunler odenmis"_s);
        co_return;
    }
    const qint64 id = json::idDegeri(adisyonId);
    // One payment dialog at a time: a second press (a double tap, a repeated key) while one is
    // opening or open does nothing, so two dialogs can't take the same bill twice.
    if (m_odemeAciliyor || m_odemeDiyalogu) co_return;
    QPointer<AdisyonPanel> self(this);
    m_odemeAciliyor = true;
    // The customer section follows the loyalty settings; without them the dialog opens anyway.
    bool sadakat = false;
    try {
        const Json cevap = co_await Api::sadakatAyar();
        const Json& ayar = json::nesne(cevap, "ayar");
        sadakat = json::birMi(ayar, "puan_aktif") || json::birMi(ayar, "damga_aktif");
    } catch (const std::exception&) {
    }
    if (!self) co_return;
    m_odemeAciliyor = false;
    if (!self->ekranda()) co_return;
    m_odemeDiyalogu = new OdemeDiyalogu(this, _baglam(), id, odenmemisler, sadakat);
    m_odemeDiyalogu->open();
}

QCoro::Task<> AdisyonPanel::_bolDialog(qint64 adisyonId, Json odenmemisler, double araToplam) {
    auto* secici = new BolmeSecici(this);
    connect(secici, &BolmeSecici::esitSecildi, this, [this, adisyonId, odenmemisler, araToplam] {
        bekleme::sessiz(_esitBol(adisyonId, odenmemisler, araToplam));
    });
    connect(secici, &BolmeSecici::urunSecildi, this,
            [this, adisyonId, odenmemisler] { bekleme::sessiz(_urunBol(adisyonId, odenmemisler)); });
    co_await diyalogBekle(secici);
}

QCoro::Task<> AdisyonPanel::_urunBol(qint64 adisyonId, Json kalemler) {
    co_await diyalogBekle(new UrunBolDiyalogu(this, _baglam(), adisyonId, std::move(kalemler)));
}

QCoro::Task<> AdisyonPanel::_esitBol(qint64 adisyonId, Json odenmemisler, double araToplam) {
    co_await diyalogBekle(new EsitBolDiyalogu(this, _baglam(), adisyonId, odenmemisler, araToplam));
}

QCoro::Task<> AdisyonPanel::_masaTasi() {
    QPointer<AdisyonPanel> self(this);
    const Json masalar = co_await Api::masalar();
    if (!self || !self->ekranda()) co_return;
    auto* secici = new MasaTasiDiyalogu(masalar, json::id(m_masa), this);
    connect(secici, &MasaTasiDiyalogu::secildi, this, [this, masalar](QString islem, qint64 hedef) {
        // The target's bill as its tile showed it: a merge goes only into that bill, a move only
        // onto a table still free.
        std::optional<Json> hedefAdisyon;
        if (const Json* m = kat::masaKaydi(masalar, hedef)) hedefAdisyon = kayit::gorulenAdisyon(*m);
        bekleme::sessiz(_masaIslem(islem, hedef, std::move(hedefAdisyon)));
    });
    co_await diyalogBekle(secici);
}

QCoro::Task<> AdisyonPanel::_masaIslem(QString islem, qint64 hedefId, std::optional<Json> hedefAdisyon) {
    QPointer<AdisyonPanel> self(this);
    const Json cevap = co_await Api::masaIslem(islem, json::id(m_masa), hedefId, json::deger(adisyon(), "adisyon_id"),
                                               std::move(hedefAdisyon));
    if (!self || !self->ekranda()) co_return;
    if (!json::dogruMu(cevap, "ok")) {
        mesaj(json::hata(cevap), renk::kirmizi);
        // The bill shown here or the target's changed at another till: the floor and the panel show
        // them as they are now.
        if (json::dogruMu(cevap, "adisyon_degisti") && m_onYenile) {
            Yenile yenile = m_onYenile;
            co_await yenile();
        }
        co_return;
    }
    mesaj(u"Islem tamam"_s, renk::yesil);
    if (m_onKapat) m_onKapat();
}
