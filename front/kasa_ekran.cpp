#include "front/kasa_ekran.h"

#include "front/adisyon_panel.h"
#include "front/cagri_diyalogu.h"
#include "front/cagri_kurallari.h"
#include "front/giris_ekran.h"
#include "front/guncelleme_diyalogu.h"
#include "front/kat_plani.h"
#include "front/mutfak_ekran.h"
#include "kit/karo_alani.h"
#include "kit/baglanti_gostergesi.h"
#include "kit/diyalog.h"
#include "kit/gezgin.h"
#include "kit/ikon.h"
#include "kit/kisaltma.h"
#include "kit/mesaj_cubugu.h"
#include "kit/renk.h"
#include "kit/tema.h"
#include "kit/ust_bar.h"
#include "kit/yukleniyor.h"
#include "management/yonetim_ekran.h"
#include "printing/yazici_ayar_dialog.h"
#include "service/api.h"
#include "service/ayar.h"
#include "service/baglanti.h"
#include "service/bekleme.h"
#include "service/bicim.h"
#include "service/yetki.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// The panel's inputs hold only a guarded pointer: a panel's action may outlive the floor.
QCoro::Task<> yenile(QPointer<KasaEkran> ekran) {
    if (ekran) co_await ekran->_onYenile();
}
}  // namespace

KasaEkran::KasaEkran(QWidget* ebeveyn) : QWidget(ebeveyn) {
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->setSpacing(0);

    m_ustBar = new UstBar(u"Tormelan Kasa"_s, this, renk::birincil, "point_of_sale");
    // Shown while the service can't be reached; it follows every request of the till.
    m_ustBar->widgetEkle(new BaglantiGostergesi(m_ustBar));
    m_cagriRozeti = new QPushButton(m_ustBar);
    m_cagriRozeti->setIcon(ikon::ikon("notifications_active", Qt::white, 20));
    m_cagriRozeti->setCursor(Qt::PointingHandCursor);
    m_cagriRozeti->setStyleSheet(
        u"QPushButton { background: %1; color: white; border: none; border-radius: 14px;"
        " padding: 4px 12px; font-weight: bold; }"_s.arg(tema::css(renk::amber)));
    m_ustBar->widgetEkle(m_cagriRozeti);
    m_mutfak = m_ustBar->eylemEkle("restaurant", u"Mutfak Ekrani"_s);
    QToolButton* yazici = m_ustBar->eylemEkle("print", u"Yazici Ayarlari"_s);
    QToolButton* yenileDugme = m_ustBar->eylemEkle("refresh", u"Yenile"_s);
    QToolButton* yonetim = m_ustBar->eylemEkle("admin_panel_settings", u"Yonetim"_s);
    QToolButton* cikis = m_ustBar->eylemEkle("logout", u"Cikis"_s);
    dis->addWidget(m_ustBar);

    m_govde = new QStackedWidget(this);
    auto* yukleniyorSayfasi = new QWidget;
    auto* ys = new QVBoxLayout(yukleniyorSayfasi);
    ys->addWidget(new Yukleniyor(yukleniyorSayfasi), 0, Qt::AlignCenter);
    m_govde->addWidget(yukleniyorSayfasi);

    auto* icerik = new QWidget;
    auto* satir = new QHBoxLayout(icerik);
    satir->setContentsMargins(0, 0, 0, 0);
    satir->setSpacing(0);
    m_masaAlani = tema::kaydirmaAlani(icerik);
    m_masaAlani->setStyleSheet(
        u"QScrollArea, QScrollArea > QWidget > QWidget { background: %1; }"_s.arg(tema::css(renk::sayfa)));
    m_masaAlani->setToolTip(u"Ok tuslari: masa secin, Enter: adisyonu acin"_s);
    m_masaIcerik = new KaroAlani(QSize(130, 90));
    m_masaAlani->setWidget(m_masaIcerik);
    // A tile stands for whichever table the last fill put there. The record is looked up on the
    // tap, as it may have changed since.
    connect(m_masaIcerik, &KaroAlani::tiklandi, this, [this](int sira) {
        const std::optional<qint64> id = _karodakiMasa(sira);
        if (!id) return;
        // The keyboard goes on from the tapped table; a tap draws no cursor.
        m_imlec = id;
        m_imlecGorunur = false;
        _imleciCiz();
        for (const Json& m : m_masalar)
            if (json::tamsayi(m, "id") == id) {
                bekleme::sessiz(_masaSec(m));
                return;
            }
    });
    satir->addWidget(m_masaAlani, 1);
    m_sagSutun = new QWidget(icerik);
    m_sagSutun->setObjectName(u"sagSutun"_s);
    m_sagSutun->setAttribute(Qt::WA_StyledBackground);
    m_sagSutun->setStyleSheet(u"#sagSutun { background: white; }"_s);
    m_sagSutun->setFixedWidth(430);
    m_sagDuzen = new QVBoxLayout(m_sagSutun);
    m_sagDuzen->setContentsMargins(0, 0, 0, 0);
    satir->addWidget(m_sagSutun);
    m_govde->addWidget(icerik);
    dis->addWidget(m_govde, 1);

    connect(yenileDugme, &QToolButton::clicked, this, [this] { bekleme::sessiz(_yukle()); });
    connect(m_cagriRozeti, &QPushButton::clicked, this, [this] { _cagriGoster(); });
    connect(yazici, &QToolButton::clicked, this, [this] { _yaziciAyar(); });
    // Returning from the kitchen display does not reload the floor; returning from the hub does.
    connect(m_mutfak, &QToolButton::clicked, this, [] { Gezgin::ornek()->push(new MutfakEkran); });
    connect(yonetim, &QToolButton::clicked, this, [this] {
        // Tables and regions may change in there: back on the floor (showEvent), it shows them as
        // they are now, as "Yenile" would.
        m_yonetimdeydi = true;
        Gezgin::ornek()->push(new YonetimEkran);
    });
    // A session the service refuses (a stored one of another service, an expired one): back to the
    // login screen with the service's words, never a blank floor.
    connect(&Baglanti::ornek(), &Baglanti::oturumReddedildi, this, [this](const QString& hata) { _oturumBitti(hata); });
    connect(cikis, &QToolButton::clicked, this, [this] {
        bekleme::sessiz([](QPointer<KasaEkran> self) -> QCoro::Task<> {
            co_await Api::cikis();
            if (self) Gezgin::ornek()->replace(new GirisEkran);
        }(this));
    });

    // The cashier's keyboard; only while the floor is the shown screen of the active window.
    const std::pair<int, klavye::Yon> oklar[] = {{Qt::Key_Left, klavye::Yon::Sol},
                                                 {Qt::Key_Right, klavye::Yon::Sag},
                                                 {Qt::Key_Up, klavye::Yon::Yukari},
                                                 {Qt::Key_Down, klavye::Yon::Asagi}};
    for (const auto& [tus, yon] : oklar) {
        auto* kisayol = new QShortcut(QKeySequence(tus), this);
        connect(kisayol, &QShortcut::activated, this, [this, yon] { _imleciTasi(yon); });
    }
    for (int tus : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* kisayol = new QShortcut(QKeySequence(tus), this);
        // A held key opens the bill once.
        kisayol->setAutoRepeat(false);
        connect(kisayol, &QShortcut::activated, this, [this] { _imleciAc(); });
    }

    // An account without the till's permission (the kitchen's) sees no tables: the floor says so,
    // and opens the kitchen display for an account that has it.
    const auto& kullanici = Api::kullanici();
    if (yetki::acikcaYok(kullanici ? &*kullanici : nullptr, u"kasa_kullan"_s)) {
        const bool mutfak = Api::yetki(u"mutfak_ekran"_s);
        auto* sayfa = new QWidget;
        auto* sd = new QVBoxLayout(sayfa);
        QLabel* neden = tema::bosMetin(mutfak ? u"Bu hesabin kasa yetkisi yok: masalar gosterilmez.\n"
                                                "Mutfak ekranini ust menudeki mutfak simgesi acar."_s
                                              : u"Bu hesabin kasa yetkisi yok: masalar gosterilmez."_s,
                                       sayfa, 16);
        neden->setWordWrap(true);
        sd->addWidget(neden);
        m_govde->addWidget(sayfa);
        m_kasaYetkisiYok = true;
        m_yukleniyor = false;  // nothing to load
        _ciz();
        QTimer::singleShot(0, this, [this, mutfak] {
            if (mutfak) Gezgin::ornek()->push(new MutfakEkran);
            bekleme::sessiz(_surumKontrol());
        });
        return;
    }

    // Once the service answers again after a floor load failed, the floor loads by itself.
    connect(&Baglanti::ornek(), &Baglanti::degisti, this, [this](bool ulasilabilir) {
        if (ulasilabilir && m_yuklemeBekliyor) bekleme::sessiz(_yukle());
    });

    _ciz();
    // Started once the floor exists, in this order, without waiting for one another.
    QTimer::singleShot(0, this, [this] {
        bekleme::sessiz(_yukle());
        bekleme::sessiz(_cagriDongu());
        bekleme::sessiz(_surumKontrol());
    });
}

void KasaEkran::showEvent(QShowEvent* olay) {
    QWidget::showEvent(olay);
    // Shown again as the hub closes, within the tap that closed it.
    if (olay->spontaneous() || !m_yonetimdeydi) return;
    m_yonetimdeydi = false;
    if (!m_kasaYetkisiYok && !m_oturumBitti) bekleme::sessiz(_yukle());
}

void KasaEkran::_oturumBitti(const QString& hata) {
    if (m_oturumBitti) return;
    m_oturumBitti = true;
    bekleme::sessiz([](QPointer<KasaEkran> self, QString neden) -> QCoro::Task<> {
        co_await Api::cikis();
        if (self) Gezgin::ornek()->replace(new GirisEkran(neden + u": tekrar giris yapin"_s));
    }(this, hata));
}

quint32 KasaEkran::_masaRenk(const Json& masa) {
    return kat::masaRenk(masa);
}

void KasaEkran::_yaziciAyar() {
    // Returning from the dialog does not reload the floor.
    (new YaziciAyarDialog(this))->open();
}

QCoro::Task<> KasaEkran::_yukle() {
    if (m_kasaYetkisiYok) co_return;
    QPointer<KasaEkran> self(this);
    m_yukleniyor = true;
    m_yuklemeBekliyor = false;
    _ciz();
    try {
        Json masalar = co_await Api::masalar();
        if (!self) co_return;
        Json cagrilar = co_await Api::cagrilar();
        if (!self) co_return;
        _yuklendi(std::move(masalar), std::move(cagrilar));
    } catch (...) {
        // The request could not be completed: the floor waits for the service, and loads again
        // by itself as soon as any request gets an answer.
        if (self) m_yuklemeBekliyor = true;
        throw;
    }
}

void KasaEkran::_yuklendi(Json masalar, Json cagrilar) {
    m_masalar = std::move(masalar);
    m_cagrilar = std::move(cagrilar);
    m_masalarKirli = true;
    m_yukleniyor = false;
    _ciz();
    // Automatic prints with no printer chosen would go nowhere without a word: said once a run.
    if (!yaziciNotuVerildi && (Ayar::otoMusteri || Ayar::otoMutfak) && !Ayar::yazici) {
        yaziciNotuVerildi = true;
        mesaj(u"Otomatik yazdirma acik ama yazici secilmedi (ust menu yazici ikonu)"_s);
    }
}

QCoro::Task<> KasaEkran::_masaSec(Json masa) {
    QPointer<KasaEkran> self(this);
    const qint64 id = json::id(masa);
    Json cevap = co_await Api::adisyon(id);
    if (!self || !json::dogruMu(cevap, "ok")) co_return;
    masa["adisyon"] = std::move(cevap);
    m_secim = std::move(masa);
    m_secimNotu.clear();
    _ciz();
    bekleme::sessiz(_yukle());
}

QCoro::Task<> KasaEkran::_onYenile() {
    QPointer<KasaEkran> self(this);
    if (!m_secim) co_return;
    const Json onceki = *m_secim;
    const qint64 id = json::id(onceki);
    co_await _yukle();
    if (!self) co_return;
    Json cevap = co_await Api::adisyon(id);
    if (!self) co_return;
    // The bill is stored whatever its ok says; the table's other keys stay as selected.
    if (!m_secim || json::tamsayi(*m_secim, "id") != id) {
        m_secim = onceki;
        m_secimNotu.clear();
    }
    _secimAdisyonu(std::move(cevap));
    _ciz();
}

void KasaEkran::_secimAdisyonu(Json cevap) {
    const std::optional<qint64> id = json::tamsayi(*m_secim, "id");
    if (auto not_ = kat::tasinmaNotu(m_masalar, id.value_or(-1), json::nesne(*m_secim, "adisyon"), cevap))
        m_secimNotu = std::move(*not_);
    (*m_secim)["adisyon"] = std::move(cevap);
}

void KasaEkran::_onKapat() {
    bekleme::sessiz([](QPointer<KasaEkran> self) -> QCoro::Task<> {
        co_await self->_yukle();
        if (!self) co_return;
        self->m_secim.reset();
        self->m_secimNotu.clear();
        self->_ciz();
    }(this));
}

void KasaEkran::_ciz() {
    const auto& kullanici = Api::kullanici();
    m_ustBar->baslikAyarla(kullanici && !json::yok(*kullanici, "isletme_ad")
                               ? json::metinBicimi(*kullanici, "isletme_ad")
                               : u"Tormelan Kasa"_s);
    m_cagriRozeti->setVisible(!m_cagrilar.empty());
    m_cagriRozeti->setText(cagri::rozet(m_cagrilar.size()));
    m_mutfak->setVisible(Api::yetki(u"mutfak_ekran"_s));
    if (m_kasaYetkisiYok) {
        m_govde->setCurrentIndex(2);
        return;
    }
    if (m_yukleniyor) {
        m_govde->setCurrentIndex(0);
        // The bill panel leaves the screen while the floor reloads.
        _paneliKaldir();
        return;
    }
    const std::optional<qint64> secimId = m_secim ? json::tamsayi(*m_secim, "id") : std::nullopt;
    if (m_masalarKirli || secimId != m_cizilenSecim) _masalariCiz();
    m_cizilenSecim = secimId;
    m_masalarKirli = false;
    _sagSutunuCiz();
    m_govde->setCurrentIndex(1);
}

void KasaEkran::_masalariCiz() {
    std::optional<qint64> secimId;
    if (m_secim) secimId = json::tamsayi(*m_secim, "id");
    const std::vector<kat::Bolge> bolgeler = kat::bolgeler(m_masalar);
    std::vector<std::pair<QString, std::vector<qint64>>> yapi;
    for (const kat::Bolge& b : bolgeler) {
        std::vector<qint64> idler;
        for (const Json* m : b.masalar) idler.push_back(json::tamsayi(*m, "id").value_or(-1));
        yapi.emplace_back(b.ad, std::move(idler));
    }
    std::vector<KaroAlani::Icerik> icerikler;
    icerikler.reserve(m_masalar.is_array() ? m_masalar.size() : 0);
    for (const kat::Bolge& b : bolgeler)
        for (const Json* masa : b.masalar) {
            const auto id = json::tamsayi(*masa, "id");
            const bool secili = id && secimId && *id == *secimId;
            icerikler.push_back({json::metinBicimi(*masa, "ad"), kat::karoAltYazi(*masa), kat::masaRenk(*masa), secili,
                                 kat::karoAciklamasi(*masa, secili)});
        }
    std::vector<KaroAlani::Grup> gruplar;
    for (const kat::Bolge& b : bolgeler) gruplar.push_back({b.ad, static_cast<int>(b.masalar.size())});
    m_cizilenYapi = std::move(yapi);
    m_masaIcerik->doldur(gruplar, std::move(icerikler));
    _imleciCiz();
}

std::optional<qint64> KasaEkran::_karodakiMasa(int sira) const {
    for (const auto& bolge : m_cizilenYapi) {
        if (sira < static_cast<int>(bolge.second.size())) {
            if (sira < 0 || bolge.second[static_cast<size_t>(sira)] < 0) return std::nullopt;
            return bolge.second[static_cast<size_t>(sira)];
        }
        sira -= static_cast<int>(bolge.second.size());
    }
    return std::nullopt;
}

void KasaEkran::_imleciTasi(klavye::Yon yon) {
    const int adet = m_masaIcerik->sayi();
    if (m_yukleniyor || adet == 0) return;
    std::vector<qint64> idler;
    for (const auto& bolge : m_cizilenYapi) idler.insert(idler.end(), bolge.second.begin(), bolge.second.end());
    // Every tile's place, made or not: the cursor may go where no tile is made yet.
    std::vector<QRect> kutular;
    kutular.reserve(static_cast<size_t>(adet));
    for (int i = 0; i < adet; ++i) kutular.push_back(m_masaIcerik->karoYeri(i));
    int simdiki = -1;
    // The first key shows the cursor where it stands: on the last tapped table, or else on the
    // selected one, or on the first tile.
    if (!m_imlec && m_secim) m_imlec = json::tamsayi(*m_secim, "id");
    for (size_t i = 0; m_imlec && i < idler.size(); ++i)
        if (idler[i] == *m_imlec) simdiki = static_cast<int>(i);
    const int yeni = simdiki >= 0 && !m_imlecGorunur ? simdiki : klavye::komsu(kutular, simdiki, yon);
    if (yeni < 0 || yeni >= adet || static_cast<size_t>(yeni) >= idler.size()) return;
    m_imlec = idler[static_cast<size_t>(yeni)];
    m_imlecGorunur = true;
    const QRect yer = m_masaIcerik->karoYeri(yeni);
    m_masaAlani->ensureVisible(yer.center().x(), yer.center().y(), yer.width() / 2 + 12, yer.height() / 2 + 12);
    _imleciCiz();
}

void KasaEkran::_imleciAc() {
    if (m_yukleniyor || !m_imlec || !m_imlecGorunur) return;
    for (const Json& m : m_masalar)
        if (json::tamsayi(m, "id") == m_imlec) {
            bekleme::sessiz(_masaSec(m));
            return;
        }
}

void KasaEkran::_imleciCiz() {
    std::optional<int> yer;
    int i = 0;
    for (const auto& bolge : m_cizilenYapi)
        for (qint64 id : bolge.second) {
            if (m_imlecGorunur && m_imlec == id && !yer) yer = i;
            ++i;
        }
    m_masaIcerik->imlecAyarla(yer);
}

void KasaEkran::_paneliKaldir() {
    if (!m_panel) return;
    if (const auto id = json::tamsayi(m_panel->masa(), "id")) m_panelYeri = std::pair(*id, m_panel->kaydirmaYeri());
    m_panel->kaldir();
    m_panel = nullptr;
}

void KasaEkran::_sagSutunuCiz() {
    if (m_secim) {
        if (m_sagIcerik) {
            m_sagIcerik->hide();
            m_sagIcerik->deleteLater();
            m_sagIcerik = nullptr;
        }
        // The same panel, drawn from its new inputs; a new one only after it left the screen.
        if (m_panel) {
            m_panel->guncelle(*m_secim);
            m_panel->notAyarla(m_secimNotu);
        } else {
            QPointer<KasaEkran> self(this);
            m_panel = new AdisyonPanel(
                *m_secim, [self] { return yenile(self); },
                [self] {
                    if (self) self->_onKapat();
                },
                m_sagSutun);
            m_panel->notAyarla(m_secimNotu);
            m_sagDuzen->addWidget(m_panel);
            m_panel->show();
            // The same table's bill after a reload: the list stays where the cashier left it.
            if (m_panelYeri && json::tamsayi(*m_secim, "id") == m_panelYeri->first)
                m_panel->kaydirmaYeriAyarla(m_panelYeri->second);
            m_panelYeri.reset();
        }
        return;
    }
    _paneliKaldir();
    if (!m_sagIcerik) {
        m_sagIcerik = tema::bosMetin(u"Bir masa secin"_s, m_sagSutun, 16);
        m_sagDuzen->addWidget(m_sagIcerik);
        m_sagIcerik->show();
    }
}

QCoro::Task<> KasaEkran::_cagriDongu() {
    QPointer<KasaEkran> self(this);
    // Polls in a row that found the service unreachable: the pause grows with them.
    int kesinti = 0;
    while (self) {
        m_cagriBeklemesi = baglanti::yoklamaAraligi(cagriAraligi, kesinti);
        if (!co_await baglanti::bekle(self, m_cagriBeklemesi, cagriAraligi)) co_return;
        if (!self) co_return;
        try {
            // Other tills change tables too: the floor follows them on this same beat, quietly.
            Json masalar = co_await Api::masalar();
            if (!self) co_return;
            Json cagrilar = co_await Api::cagrilar();
            if (!self) co_return;
            _tazele(std::move(masalar), std::move(cagrilar));
        } catch (const std::exception&) {
            // A failed poll doesn't end the loop: the badge follows the calls again as soon as
            // the service answers. Nothing else is sent again.
        }
        if (!self) co_return;
        kesinti = Baglanti::ornek().ulasilabilir() ? 0 : kesinti + 1;
    }
}

void KasaEkran::_tazele(Json masalar, Json cagrilar) {
    if (m_yukleniyor) {
        // A load that failed for want of an answer is completed by this one; a load under way
        // brings its own tables.
        if (m_yuklemeBekliyor) {
            _yuklendi(std::move(masalar), std::move(cagrilar));
            return;
        }
        m_cagrilar = std::move(cagrilar);
        _ciz();
        return;
    }
    m_cagrilar = std::move(cagrilar);
    std::optional<qint64> tazelenecek;
    if (m_secim) {
        const std::optional<qint64> id = json::tamsayi(*m_secim, "id");
        const Json* yeni = kat::masaKaydi(masalar, id);
        const Json* eski = kat::masaKaydi(m_masalar, id);
        if (yeni && (!eski || *eski != *yeni || kat::adisyonEskimis(*yeni, json::nesne(*m_secim, "adisyon"))))
            tazelenecek = id;
    }
    // Unchanged tables draw nothing: the tiles are only refilled when the list differs.
    if (masalar != m_masalar) {
        m_masalar = std::move(masalar);
        m_masalarKirli = true;
    }
    _ciz();
    if (tazelenecek) bekleme::sessiz(_secimiTazele(*tazelenecek));
}

QCoro::Task<> KasaEkran::_secimiTazele(qint64 id) {
    QPointer<KasaEkran> self(this);
    Json cevap = co_await Api::adisyon(id);
    if (!self || !json::dogruMu(cevap, "ok")) co_return;
    // The cashier may have chosen another table or closed the panel meanwhile.
    if (!m_secim || json::tamsayi(*m_secim, "id") != id) co_return;
    if (json::nesne(*m_secim, "adisyon") == cevap) co_return;
    // As the panel's own reload does: the bill is new, the table's other keys stay as selected.
    // A bill that another till moved away leaves the table shown free, with a word on where it went.
    _secimAdisyonu(std::move(cevap));
    _ciz();
}

void KasaEkran::_cagriGoster() {
    auto* diyalog = new CagriDiyalogu(m_cagrilar, this);
    QPointer<QDialog> d(diyalog);
    connect(diyalog, &CagriDiyalogu::goruldu, this, [this, d](qint64 id) { bekleme::sessiz(_cagriOnayla(id, d)); });
    diyalog->open();
}

QCoro::Task<> KasaEkran::_cagriOnayla(qint64 id, QPointer<QDialog> diyalog) {
    QPointer<KasaEkran> self(this);
    // A failed acknowledgement leaves the dialog open and shows nothing.
    co_await Api::cagriGordum(id);
    if (diyalog) diyalog->accept();
    if (!self) co_return;
    co_await self->_yukle();
}

QCoro::Task<> KasaEkran::_surumKontrol() {
    QPointer<KasaEkran> self(this);
    const std::optional<Json> cevap = co_await Api::surumKontrol();
    if (!cevap || !self) co_return;
    co_await diyalogBekle(new GuncellemeDiyalogu(*cevap, guncelleme::zorunluMu(*cevap),
                                                 guncelleme::indirmeAdresi(*cevap, Api::origin()), self));
}
