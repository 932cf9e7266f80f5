/*
 * Lists the store items from the service as rows that are made only when needed, each with a
 * cached picture and buttons to upload a picture, edit the item or delete it. _yukle fetches the
 * list into m_urunler and _ciz refills the list or shows the empty note; the list then asks _satir
 * and _metinler for rows by index into m_urunler. Each action waits on a dialog, a confirmation or
 * an upload before it sends anything, and a QPointer is checked after every wait because the page
 * may have been destroyed in the meantime. One picture cache, owned by the page, serves every row.
 */
#include "management/magaza_yonetim.h"

#include "kit/liste_satiri.h"
#include "kit/mesaj_cubugu.h"
#include "kit/onay_diyalogu.h"
#include "kit/renk.h"
#include "kit/resim_yukleme.h"
#include "kit/satir_listesi.h"
#include "kit/servis_resmi.h"
#include "kit/tema.h"
#include "management/magaza_kurallari.h"
#include "management/magaza_urun_diyalogu.h"
#include "service/api.h"
#include "service/bekleme.h"

#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Side in pixels of the square picture at the start of each row.
constexpr int resimBoyu = 56;
}  // namespace

MagazaYonetim::MagazaYonetim(QWidget* ebeveyn)
    : YonetimSayfasi(u"Magaza (Marketing)"_s, renk::mor, ebeveyn), m_resimler(new ResimOnbellegi(this)) {
    QToolButton* ekle = eylemEkle("add", u"Urun Ekle"_s);
    // std::nullopt makes _dialog open an empty form and send "ekle" rather than "duzenle".
    connect(ekle, &QToolButton::clicked, this, [this] { bekleme::sessiz(_dialog(std::nullopt)); });
    // Only the rows in view are made: thousands of items cost a screenful.
    m_liste = new SatirListesi([this](int sira, QWidget* ebeveyn) { return _satir(sira, ebeveyn); },
                               [this](int sira) { return _metinler(sira); }, icerik(), 16, 10);
    m_liste->setAccessibleName(u"Magaza (Marketing)"_s);
    icerikDuzeni()->addWidget(m_liste);
    m_bos = new QWidget(icerik());
    auto* b = new QVBoxLayout(m_bos);
    QLabel* bos = tema::bosMetin(
        u"Magaza bos.\n\nKendi urunlerinizi (bardak, tisort, kavanoz vb.) ekleyip QR menude satisa sunabilirsiniz."_s,
        m_bos);
    bos->setWordWrap(true);
    // Stretch 1 above and 2 below places the note in the upper part of the page rather than at its
    // centre.
    b->addStretch(1);
    b->addWidget(bos);
    b->addStretch(2);
    m_bos->hide();
    icerikDuzeni()->addWidget(m_bos);
}

QCoro::Task<> MagazaYonetim::_yukle() {
    QPointer<MagazaYonetim> self(this);
    yukleniyorAyarla(true);
    Json cevap = co_await Api::ynMagaza(u"liste"_s);
    if (!self) co_return;
    // The content page is shown before the old rows' data goes: showing it may lay the list out,
    // which can still make the old rows.
    yukleniyorAyarla(false);
    // m_urunler is replaced before _ciz refills the list, because every row the list makes
    // afterwards reads m_urunler by index.
    m_urunler = json::dizi(std::move(cevap), "urunler");
    _ciz();
}

void MagazaYonetim::_ciz() {
    // One card per item.
    m_bos->setVisible(m_urunler.empty());
    m_liste->setVisible(!m_urunler.empty());
    // Each item becomes a row of kind 0 that starts its own card and has no extra space above it;
    // the list's size equals m_urunler's, so every index it asks for is valid.
    m_liste->doldur(std::vector<SatirListesi::Satir>(m_urunler.size(), SatirListesi::Satir{0, true, 0}));
}

QStringList MagazaYonetim::_metinler(int sira) const {
    const Json& urun = m_urunler[sira];
    // The texts the made row would carry, given without making it: the name, the subtitle, then
    // the three button labels.
    return {json::metinBicimi(urun, "ad"), magaza::altYazi(urun), u"Resim"_s, u"Duzenle"_s, u"Sil"_s};
}

QWidget* MagazaYonetim::_satir(int sira, QWidget* ebeveyn) {
    const Json& urun = m_urunler[sira];
    const QString ad = json::metinBicimi(urun, "ad");
    auto* satir = new ListeSatiri(ad, magaza::altYazi(urun), ebeveyn);
    // A row made again shows its picture from the screen's cache at once.
    ServisResmi::Gorunum gorunum;
    gorunum.yokIkonu = "shopping_bag";
    gorunum.hataIkonu = "shopping_bag";
    auto* resim = new ServisResmi(m_resimler, gorunum, satir);
    resim->setFixedSize(resimBoyu, resimBoyu);
    resim->setAccessibleName(ad);
    resim->goster(magaza::resimYolu(urun));
    satir->basaKoy(resim);
    QToolButton* yukle = satir->dugme("image", renk::birincil, u"Resim"_s);
    QToolButton* duzenle = satir->dugme("edit", renk::birincil, u"Duzenle"_s);
    QToolButton* sil = satir->dugme("delete", renk::kirmizi, u"Sil"_s);
    // The item is captured by value, so each button acts on the item as it was when the row was
    // made, even after a reload replaces m_urunler.
    connect(yukle, &QToolButton::clicked, this, [this, urun] { bekleme::sessiz(_resimYukle(urun)); });
    connect(duzenle, &QToolButton::clicked, this, [this, urun] { bekleme::sessiz(_dialog(urun)); });
    connect(sil, &QToolButton::clicked, this, [this, urun] { bekleme::sessiz(_sil(urun)); });
    return satir;
}

QCoro::Task<> MagazaYonetim::_dialog(std::optional<Json> urun) {
    QPointer<MagazaYonetim> self(this);
    // A null item pointer gives an empty form; for an edit it points into this coroutine's copy,
    // which lives until the coroutine ends.
    auto* diyalog = new MagazaUrunDiyalogu(urun ? &*urun : nullptr, this);
    QPointer<MagazaUrunDiyalogu> d(diyalog);
    magaza::Girdi girdi;
    // The values are copied when the dialog is accepted, and the QPointer guards that copy, so the
    // result does not depend on the dialog still existing once the wait returns.
    connect(diyalog, &QDialog::accepted, this, [&girdi, d] {
        if (d) girdi = d->girdi();
    });
    const int sonuc = co_await diyalogBekle(diyalog);
    // A cancelled dialog, or input that magaza::eksik still reports as incomplete, sends nothing.
    if (!self || sonuc != QDialog::Accepted || magaza::eksik(girdi) != magaza::Eksik::Yok) co_return;
    // For an edit the original item is passed in along with the input; for a new item it is null.
    Json govde = magaza::govde(girdi, urun ? &*urun : nullptr);
    co_await _gonderVeYukle(Api::ynMagaza(urun ? u"duzenle"_s : u"ekle"_s, std::move(govde)));
}

QCoro::Task<> MagazaYonetim::_sil(Json urun) {
    QPointer<MagazaYonetim> self(this);
    const bool evet = co_await onayla(this, u"Sil"_s, json::metinBicimi(urun, "ad") + u" silinsin mi?"_s);
    if (!self || !evet) co_return;
    Json govde = Json::object();
    // The body carries only the item's id, copied as received.
    govde["id"] = json::deger(urun, "id");
    co_await _gonderVeYukle(Api::ynMagaza(u"sil"_s, std::move(govde)));
}

QCoro::Task<> MagazaYonetim::_resimYukle(Json urun) {
    QPointer<MagazaYonetim> self(this);
    // The upload is made under the "magaza" kind and tied to this item's integer id.
    const std::optional<Json> cevap = co_await resimSecVeYukle(this, u"magaza"_s, json::tamsayi(urun, "id"));
    if (!cevap || !self) co_return;
    if (json::dogruMu(*cevap, "ok")) {
        // The new picture may come under the old path or the one answered: load it afresh.
        if (const auto eski = magaza::resimYolu(urun)) m_resimler->unut(*eski);
        const QString yeni = json::metin(*cevap, "url");
        if (!yeni.isEmpty()) m_resimler->unut(yeni);
        // The whole list is reloaded, so the rows are made again and show the new picture.
        co_await _yukle();
    } else {
        // Refused: the service's reason in red, as the menu screen shows it; the old picture stays.
        mesaj(json::hata(*cevap), renk::kirmizi);
    }
}
