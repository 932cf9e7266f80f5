#include "management/toplu_yukleme_diyalogu.h"

#include "kit/dosya_secici.h"
#include "kit/ikon.h"
#include "kit/mesaj_cubugu.h"
#include "kit/renk.h"
#include "kit/tema.h"
#include "management/aktarim_kurallari.h"
#include "management/toplu_ilerleme_diyalogu.h"
#include "service/arka_plan.h"
#include "service/servis_hatasi.h"

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

#include <exception>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A file read and split into parts, off the UI thread.
struct Hazirlik {
    csv::Okuma okuma;
    std::vector<aktarim::Parca> parcalar;
};

// The progress dialog of a run, closed however the run ends.
struct Ilerleme {
    QPointer<TopluIlerlemeDiyalogu> diyalog;
    void kapat() {
        if (diyalog) diyalog->bitir();
        diyalog = nullptr;
    }
    ~Ilerleme() { kapat(); }
};

}  // namespace

TopluYuklemeDiyalogu::TopluYuklemeDiyalogu(const TopluYukleme& ayar, QWidget* ebeveyn)
    : Diyalog(ayar.baslik, ayar.genislik, ebeveyn) {
    auto* sayfa = icerik()->parentWidget();
    for (const TopluYukleme::Metin& m : ayar.metinler) {
        if (m.ustBosluk) icerik()->addSpacing(m.ustBosluk);
        QLabel* e = tema::etiket(m.metin, m.boyut, false, m.renk, sayfa);
        e->setWordWrap(true);
        if (m.yariKalin) {
            QFont f = e->font();
            f.setWeight(QFont::DemiBold);
            e->setFont(f);
        }
        icerik()->addWidget(e);
    }
    connect(metinEylemi(u"Iptal"_s), &QPushButton::clicked, this, [this] { done(0); });
    auto* sablon = new QPushButton(ikon::ikon("download", tema::renk(renk::birincil), 18), ayar.sablonDugmesi, this);
    tema::cerceveliDugme(sablon, renk::birincil, 36);
    sablon->setAutoDefault(false);
    eylemEkle(sablon);
    connect(sablon, &QPushButton::clicked, this, [this] { done(1); });
    auto* yukle = new QPushButton(ikon::ikon("upload", Qt::white, 18), ayar.yukleDugmesi, this);
    tema::doluDugme(yukle, renk::birincil, renk::beyaz, 36);
    yukle->setAutoDefault(false);
    eylemEkle(yukle);
    connect(yukle, &QPushButton::clicked, this, [this] { done(2); });
    anaEylem(yukle);
}

QCoro::Task<> topluYukle(QWidget* ekran, TopluYukleme ayar, std::function<QCoro::Task<>()> yenile) {
    QPointer<QWidget> self(ekran);
    // "Iptal" and dismissing both end in 0 (Rejected): nothing happens.
    const int secim = co_await diyalogBekle(new TopluYuklemeDiyalogu(ayar, ekran));
    if (!self) co_return;
    if (secim == 1) {
        const std::optional<QString> yol = co_await dosya::kaydet(ekran, u"Sablonu kaydet"_s, ayar.sablonAdi);
        if (!yol || !self) co_return;
        QSaveFile dosya(*yol);
        const QByteArray icerik = csv::sablon(ayar.sablon);
        const bool yazildi = dosya.open(QIODevice::WriteOnly) && dosya.write(icerik) == icerik.size() && dosya.commit();
        // A file that could not be written is never reported as saved.
        if (yazildi)
            mesaj(u"Sablon kaydedildi"_s, renk::yesil);
        else
            mesaj(u"Sablon kaydedilemedi"_s, renk::kirmizi);
        co_return;
    }
    if (secim != 2) co_return;
    const QStringList uzanti{u"csv"_s};
    const std::optional<QString> yol = co_await dosya::ac(ekran, uzanti);
    if (!yol || !self) co_return;
    QFile dosya(*yol);
    if (!dosya.open(QIODevice::ReadOnly)) co_return;
    // Reading and splitting a price list of a hundred thousand lines takes a visible moment.
    auto hazirla = [baytlar = dosya.readAll(), kurallar = ayar.kurallar, zarf = ayar.zarf] {
        Hazirlik h;
        h.okuma = csv::oku(baytlar, kurallar);
        h.parcalar = aktarim::bol(h.okuma.satirlar, zarf);
        return h;
    };
    const Hazirlik h = co_await arkadaCalistir(std::move(hazirla));
    if (!self) co_return;
    if (h.okuma.satirlar.empty()) {
        mesaj(csv::bosMetni(ayar.bosMesaj, h.okuma));
        co_return;
    }

    // The parts go one after another: a row of a later part meets the rows of the earlier ones
    // already stored, so the service's rules hold across the whole file.
    Ilerleme ilerleme{new TopluIlerlemeDiyalogu(ayar.baslik, aktarim::satirSayisi(h.okuma), ekran)};
    ilerleme.diyalog->open();
    aktarim::Toplam toplam;
    std::optional<QString> durdu;
    std::exception_ptr baglantiHatasi;
    for (const aktarim::Parca& parca : h.parcalar) {
        Json cevap = Json{{"ok", true}};
        // A part of rows too long to send has nothing to wait for.
        if (!parca.gonderilen.empty()) {
            try {
                cevap = co_await ayar.gonder(aktarim::satirlar(h.okuma.satirlar, parca));
            } catch (const ServisHatasi&) {
                baglantiHatasi = std::current_exception();
            }
            if (!self) co_return;
            if (baglantiHatasi) {
                durdu = u"Baglanti hatasi"_s;
                break;
            }
        }
        toplam.ekle(parca, cevap);
        if (!json::dogruMu(cevap, "ok")) {
            durdu = json::hata(cevap);
            break;
        }
        if (ilerleme.diyalog) ilerleme.diyalog->ilerle(aktarim::islenenSatir(h.okuma, toplam.islenen()));
    }
    ilerleme.kapat();
    // A connection lost before anything was done ends the run as any request that can't be
    // completed does: silently.
    if (baglantiHatasi && toplam.islenen() == 0) std::rethrow_exception(baglantiHatasi);
    if (durdu) {
        mesaj(aktarim::yarimMetni(*durdu, toplam, h.okuma, ayar.basariMetni), renk::kirmizi);
        if (toplam.eklenen() > 0 && yenile) co_await yenile();
        co_return;
    }
    mesaj(aktarim::sonucMetni(toplam, h.okuma, ayar.basariMetni), renk::yesil);
    if (yenile) co_await yenile();
}
