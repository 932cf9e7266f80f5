/*
 * The stock management page. It loads the raw material list, shows a band counting low-stock
 * records, and lists the rows through a SatirListesi that builds row widgets on demand from
 * m_hammaddeler. Each row's buttons start a coroutine (movement, edit or delete) that asks the
 * user, builds the body with the stok rules and passes the request to _gonderVeYukle. The bulk add
 * hands a configured TopluYukleme to topluYukle, with a callback that reloads the page.
 */
#include "management/stok_yonetim.h"

#include "kit/ikon.h"
#include "kit/kisaltma.h"
#include "kit/liste_satiri.h"
#include "kit/onay_diyalogu.h"
#include "kit/renk.h"
#include "kit/satir_listesi.h"
#include "kit/tema.h"
#include "management/csv.h"
#include "management/hammadde_diyalogu.h"
#include "management/hareket_diyalogu.h"
#include "management/stok_kurallari.h"
#include "management/toplu_yukleme_diyalogu.h"
#include "service/api.h"
#include "service/bekleme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
constexpr quint32 bantArka = 0xFFFEF3C7;
constexpr quint32 bantYazi = 0xFF92400E;
}  // namespace

StokYonetim::StokYonetim(QWidget* ebeveyn) : YonetimSayfasi(u"Stok Yonetimi"_s, renk::yesil, ebeveyn) {
    QToolButton* toplu = eylemEkle("upload_file", u"Toplu Ekle"_s);
    QToolButton* ekle = eylemEkle("add", u"Hammadde Ekle"_s);
    // Only the bulk add goes through _birKez together with its button. The add action runs
    // _hammaddeDialog without a record.
    connect(toplu, &QToolButton::clicked, this, [this, toplu] { bekleme::sessiz(_birKez(toplu, _topluHammadde())); });
    connect(ekle, &QToolButton::clicked, this, [this] { bekleme::sessiz(_hammaddeDialog()); });

    m_bant = new QFrame(icerik());
    m_bant->setObjectName(u"dusukStokBandi"_s);
    // Without autoFillBackground the palette's Window colour set below would not be painted behind
    // the band.
    m_bant->setAutoFillBackground(true);
    QPalette p = m_bant->palette();
    p.setColor(QPalette::Window, tema::renk(bantArka));
    m_bant->setPalette(p);
    auto* b = new QHBoxLayout(m_bant);
    b->setContentsMargins(16, 10, 16, 10);
    m_bantMetni = tema::etiket({}, 14, true, bantYazi, m_bant);
    m_bantMetni->setWordWrap(true);
    b->addWidget(m_bantMetni, 1);
    // The band starts hidden, and _ciz shows it only when at least one record is low.
    m_bant->hide();
    icerikDuzeni()->addWidget(m_bant);
    // Only the rows in view are made: thousands of raw materials cost a screenful.
    m_liste = new SatirListesi([this](int sira, QWidget* ebeveyn) { return _satir(sira, ebeveyn); },
                               [this](int sira) { return _metinler(sira); }, icerik(), 12, 8);
    m_liste->setAccessibleName(u"Stok Yonetimi"_s);
    icerikDuzeni()->addWidget(m_liste, 1);
    m_bos = tema::bosMetin(u"Hammadde yok. Saginda + ile ekleyin."_s, icerik());
    m_bos->hide();
    icerikDuzeni()->addWidget(m_bos, 1);
}

QCoro::Task<> StokYonetim::_yukle() {
    QPointer<StokYonetim> self(this);
    yukleniyorAyarla(true);
    Json cevap = co_await Api::ynStok(u"liste"_s);
    if (!self) co_return;
    Json hammaddeler = json::dizi(std::move(cevap), "hammaddeler");
    // The content page is shown before the old rows' data goes: showing it may lay the list out,
    // which can still make the old rows.
    yukleniyorAyarla(false);
    _ciz(std::move(hammaddeler));
}

void StokYonetim::_ciz(Json hammaddeler) {
    // The low count and the empty check use the new list before it is moved into m_hammaddeler.
    const int dusuk = stok::dusukSayisi(hammaddeler);
    m_bantMetni->setText(stok::bantMetni(dusuk));
    m_bant->setVisible(dusuk > 0);
    m_bos->setVisible(hammaddeler.empty());
    m_liste->setVisible(!hammaddeler.empty());
    // The data changes only together with the rows: the layout above may still make old ones.
    m_hammaddeler = std::move(hammaddeler);
    // One entry per record. SatirListesi then calls _satir and _metinler by index, which is why
    // m_hammaddeler must already hold the new list.
    m_liste->doldur(std::vector<SatirListesi::Satir>(m_hammaddeler.size(), SatirListesi::Satir{0, true, 0}));
}

QStringList StokYonetim::_metinler(int sira) const {
    // sira indexes the list as _ciz stored it. The texts match those _satir puts on the row:
    // title, subtitle and the three button labels, in that order.
    const Json& ham = m_hammaddeler[sira];
    return {kisalt::satir(json::metinBicimi(ham, "ad")), stok::altYazi(ham), u"Stok Hareketi"_s, u"Duzenle"_s,
            u"Sil"_s};
}

QWidget* StokYonetim::_satir(int sira, QWidget* ebeveyn) {
    const Json& ham = m_hammaddeler[sira];
    const QString ad = json::metinBicimi(ham, "ad");
    auto* satir = new ListeSatiri(ad, stok::altYazi(ham), ebeveyn);
    satir->setAccessibleName(kisalt::satir(ad));
    const bool dusuk = json::dogruMu(ham, "dusuk");
    auto* kutu = new QLabel(satir);
    kutu->setObjectName(u"kutuIkonu"_s);
    kutu->setPixmap(ikon::resim("inventory_2", tema::renk(dusuk ? renk::kirmizi : renk::yesil), 28));
    kutu->setAccessibleName(dusuk ? u"Dusuk stok"_s : u"Stok yeterli"_s);
    satir->basaKoy(kutu);
    QToolButton* hareket = satir->dugme("swap_vert", renk::birincil, u"Stok Hareketi"_s);
    QToolButton* duzenle = satir->dugme("edit", renk::koyuGri, u"Duzenle"_s, false, 20);
    QToolButton* sil = satir->dugme("delete", renk::kirmizi, u"Sil"_s, false, 20);
    // Each lambda keeps its own copy of the record, so a button acts on the record it was built
    // for even after a reload replaces m_hammaddeler.
    connect(hareket, &QToolButton::clicked, this, [this, ham] { bekleme::sessiz(_hareketDialog(ham)); });
    connect(duzenle, &QToolButton::clicked, this, [this, ham] { bekleme::sessiz(_hammaddeDialog(ham)); });
    connect(sil, &QToolButton::clicked, this, [this, ham] { bekleme::sessiz(_sil(ham)); });
    return satir;
}

QCoro::Task<> StokYonetim::_hammaddeDialog(std::optional<Json> ham) {
    QPointer<StokYonetim> self(this);
    // The dialog gets a pointer into this coroutine's own copy of the record, which lives in the
    // frame for the whole wait.
    auto* diyalog = new HammaddeDiyalogu(ham ? &*ham : nullptr, this);
    QPointer<HammaddeDiyalogu> d(diyalog);
    stok::HammaddeGirdisi girdi;
    // girdi lives in the coroutine frame, which survives the co_await below, so the accepted
    // handler can write into it by reference. d guards against a dialog that is already deleted
    // when accepted fires.
    connect(diyalog, &QDialog::accepted, this, [&girdi, d] {
        if (d) girdi = d->girdi();
    });
    const int sonuc = co_await diyalogBekle(diyalog);
    // A rejected dialog, or a page destroyed during the wait, sends nothing.
    if (!self || sonuc != QDialog::Accepted) co_return;
    const std::optional<Json> govde = stok::hammaddeGovdesi(ham ? &*ham : nullptr, girdi);
    // A blank name ends here with no request and no message.
    if (!govde) co_return;
    co_await _gonderVeYukle(Api::ynStok(ham ? u"hammadde_duzenle"_s : u"hammadde_ekle"_s, *govde));
}

QCoro::Task<> StokYonetim::_hareketDialog(Json ham) {
    QPointer<StokYonetim> self(this);
    auto* diyalog = new HareketDiyalogu(ham, this);
    QPointer<HareketDiyalogu> d(diyalog);
    QString tip;
    QString miktar;
    // As in _hammaddeDialog, the kind and the quantity text are copied into the frame at accept
    // time.
    connect(diyalog, &QDialog::accepted, this, [&tip, &miktar, d] {
        if (!d) return;
        tip = d->tip();
        miktar = d->miktarMetni();
    });
    const int sonuc = co_await diyalogBekle(diyalog);
    if (!self || sonuc != QDialog::Accepted) co_return;
    const std::optional<Json> govde = stok::hareketGovdesi(ham, tip, miktar);
    // A refused quantity, such as "0" for cikis, ends here silently.
    if (!govde) co_return;
    co_await _gonderVeYukle(Api::ynStok(u"hareket"_s, *govde));
}

QCoro::Task<> StokYonetim::_sil(Json ham) {
    QPointer<StokYonetim> self(this);
    const bool evet = co_await onayla(this, u"Sil"_s, json::metinBicimi(ham, "ad") + u" silinsin mi?"_s);
    if (!self || !evet) co_return;
    Json govde = Json::object();
    // Only the id is sent, copied as received.
    govde["id"] = json::deger(ham, "id");
    co_await _gonderVeYukle(Api::ynStok(u"hammadde_sil"_s, govde));
}

QCoro::Task<> StokYonetim::_topluHammadde() {
    TopluYukleme a;
    a.baslik = u"Toplu Hammadde Ekle"_s;
    a.genislik = 400;
    a.metinler = {{u"1. Sablonu indirin (CSV)"_s, 14, true},
                  {u"2. Excel'de doldurun, kaydedin"_s, 13, false, renk::gri},
                  {u"3. Yukleyin"_s, 13, false, renk::gri},
                  {u"Format: Ad ; Birim ; Stok ; Min Stok ; Maliyet"_s, 12, false, renk::birincil, 8}};
    a.sablonDugmesi = u"Sablon"_s;
    a.yukleDugmesi = u"Yukle"_s;
    a.sablonAdi = u"hammadde_sablonu.csv"_s;
    a.sablon = csv::hammaddeSablonu;
    a.kurallar = csv::hammaddeKurallari;
    a.bosMesaj = u"Gecerli satir yok"_s;
    // gonder receives the rows topluYukle has parsed and sends them as the satirlar of a
    // toplu_yukle request.
    a.gonder = [](Json satirlar) {
        Json govde = Json::object();
        govde["satirlar"] = std::move(satirlar);
        return Api::ynStok(u"toplu_yukle"_s, std::move(govde));
    };
    // The body as ynStok writes it: the action first.
    a.zarf = {{"islem", "toplu_yukle"}, {"satirlar", Json::array()}};
    // The success text is built from the answer's eklenen and atlanan counts.
    a.basariMetni = stok::topluSonucMetni;
    QPointer<StokYonetim> self(this);
    // Built first: GCC 12 destroys a lambda temporary of a co_await expression twice, and its
    // QPointer copy with it.
    std::function<QCoro::Task<>()> yenile = [self]() -> QCoro::Task<> {
        // Whether the page still exists is checked when the callback runs, not when it was built,
        // so the reload is skipped if the page is gone.
        if (self) co_await self->_yukle();
    };
    co_await topluYukle(this, std::move(a), std::move(yenile));
}
