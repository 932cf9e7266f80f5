#include "front/mutfak_ekran.h"

#include "front/mutfak_kurallari.h"
#include "kit/baglanti_gostergesi.h"
#include "kit/gezgin.h"
#include "kit/kisaltma.h"
#include "kit/renk.h"
#include "kit/tema.h"
#include "kit/ust_bar.h"
#include "kit/yukleniyor.h"
#include "service/api.h"
#include "service/baglanti.h"
#include "service/bekleme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>
#include <unordered_map>

using namespace Qt::StringLiterals;

namespace {

QString metin(const char* m) {
    return QString::fromLatin1(m);
}

void yaziRengi(QLabel* etiket, quint32 renk) {
    QPalette p = etiket->palette();
    p.setColor(QPalette::WindowText, tema::renk(renk));
    etiket->setPalette(p);
}

// A label on a rounded background of its own: the minutes chip and the note box.
// Painted by hand rather than styled so that hundreds of cards stay cheap.
class ZeminliEtiket : public QLabel {
public:
    ZeminliEtiket(quint32 zemin, int yaricap, QWidget* ebeveyn)
        : QLabel(ebeveyn), m_zemin(tema::renk(zemin)), m_yaricap(yaricap) {}
    void zeminAyarla(quint32 zemin) {
        if (m_zemin == tema::renk(zemin)) return;
        m_zemin = tema::renk(zemin);
        update();
    }

protected:
    void paintEvent(QPaintEvent* olay) override {
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(m_zemin);
            // A negative radius makes a pill whatever the height.
            const qreal r = m_yaricap < 0 ? height() / 2.0 : m_yaricap;
            p.drawRoundedRect(QRectF(rect()), r, r);
        }
        QLabel::paintEvent(olay);
    }

private:
    QColor m_zemin;
    int m_yaricap;
};

// Cards are matched to lines by id, so a changed line keeps its card.
std::string kartAnahtari(const Json& kalem, const std::string& metin) {
    if (auto id = json::tamsayi(kalem, "id")) return "#" + std::to_string(*id);
    return metin;
}

}  // namespace

// One kitchen card: the white face with its coloured band, the header (table and
// minutes chip), the main text, extras, note and the two buttons. A reload updates a
// card in place when its line changed, so a minute ticking over on every line costs
// a few texts rather than new widgets.
class MutfakKarti : public QWidget {
public:
    MutfakKarti(const mutfak::Olculer& o, QWidget* ebeveyn) : QWidget(ebeveyn) {
        setObjectName(u"mutfakKarti"_s);
        auto* d = new QVBoxLayout(this);
        d->setContentsMargins(o.kenar, mutfak::bantYuksekligi + o.kenar * 3 / 4, o.kenar, o.kenar);
        d->setSpacing(o.kenar / 2);

        auto* ust = new QHBoxLayout;
        ust->setSpacing(o.kenar / 2);
        m_baslik = tema::etiket({}, o.baslik, true, renk::birincil, this);
        m_baslik->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        ust->addWidget(m_baslik, 1);
        m_cip = new ZeminliEtiket(mutfak::cipArkaNormal, -1, this);
        tema::yazi(m_cip, o.cip, true, mutfak::cipYaziNormal);
        m_cip->setContentsMargins(o.cip * 2 / 3, o.cip / 5, o.cip * 2 / 3, o.cip / 5);
        ust->addWidget(m_cip, 0, Qt::AlignVCenter);
        d->addLayout(ust);

        m_ana = tema::etiket({}, o.ana, true, mutfak::anaYaziRengi, this);
        m_ana->setWordWrap(true);
        d->addWidget(m_ana);
        m_ekstra = tema::etiket({}, o.ekstra, true, renk::amber, this);
        m_ekstra->setWordWrap(true);
        d->addWidget(m_ekstra);
        m_not = new ZeminliEtiket(mutfak::notKutusuRengi, mutfak::notYaricapi, this);
        tema::yazi(m_not, o.notYazi, true, renk::kirmizi);
        m_not->setWordWrap(true);
        m_not->setContentsMargins(o.notYazi / 2, o.notYazi / 2, o.notYazi / 2, o.notYazi / 2);
        d->addWidget(m_not);
        d->addStretch(1);

        auto* dugmeler = new QHBoxLayout;
        dugmeler->setSpacing(o.kenar / 2);
        auto dugme = [&](const char* yazi, quint32 arka) {
            auto* b = new QPushButton(metin(yazi), this);
            tema::doluDugme(b, arka, renk::beyaz, o.dugmeYuksekligi);
            QFont f = b->font();
            f.setPixelSize(o.dugme);
            b->setFont(f);
            dugmeler->addWidget(b, 1);
            return b;
        };
        basla = dugme(mutfak::baslaMetni, renk::amber);
        hazir = dugme(mutfak::hazirMetni, renk::yesil);
        d->addLayout(dugmeler);
    }

    void goster(const mutfak::Kart& k) {
        if (m_bant != tema::renk(k.bant)) {
            m_bant = tema::renk(k.bant);
            update(0, 0, width(), mutfak::bantYuksekligi);
        }
        m_baslik->setText(kisalt::satir(k.baslik));
        m_cip->setText(kisalt::satir(k.cip));
        m_cip->zeminAyarla(k.cipArka);
        yaziRengi(m_cip, k.cipYazi);
        m_ana->setText(kisalt::paragraf(k.ana));
        m_ekstra->setText(kisalt::paragraf(k.ekstraMetni.value_or(QString())));
        m_ekstra->setVisible(k.ekstraMetni.has_value());
        m_not->setText(kisalt::paragraf(k.notMetni.value_or(QString())));
        m_not->setVisible(k.notMetni.has_value());
        basla->setVisible(k.basla);
    }

    QPushButton* basla;
    QPushButton* hazir;
    // The line the card shows now; none when it has no integer id and can't be reported.
    std::optional<qint64> id;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath yuz;
        yuz.addRoundedRect(QRectF(rect()), mutfak::kartYaricapi, mutfak::kartYaricapi);
        p.fillPath(yuz, tema::renk(mutfak::kartRengi));
        p.setClipPath(yuz);
        p.fillRect(QRect(0, 0, width(), mutfak::bantYuksekligi), m_bant);
    }

private:
    QColor m_bant;
    QLabel* m_baslik;
    ZeminliEtiket* m_cip;
    QLabel* m_ana;
    QLabel* m_ekstra;
    ZeminliEtiket* m_not;
};

MutfakEkran::MutfakEkran(QWidget* ebeveyn) : QWidget(ebeveyn) {
    setObjectName(u"mutfakEkran"_s);

    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->setSpacing(0);
    auto* ustBar = new UstBar(metin(mutfak::baslikMetni), this, renk::birincil, "restaurant", true);
    // A display that can't reach the service says so instead of showing old cards as if current.
    ustBar->widgetEkle(new BaglantiGostergesi(ustBar));
    QToolButton* yenile = ustBar->eylemEkle("refresh", metin(mutfak::yenileMetni));
    QToolButton* kapat = ustBar->eylemEkle("close", metin(mutfak::kapatMetni));
    dis->addWidget(ustBar);

    m_govde = new QStackedWidget(this);
    auto* yukleniyorSayfasi = new QWidget;
    auto* ys = new QVBoxLayout(yukleniyorSayfasi);
    ys->addWidget(new Yukleniyor(yukleniyorSayfasi, 48, Qt::white), 0, Qt::AlignCenter);
    m_govde->addWidget(yukleniyorSayfasi);

    auto* bos = tema::etiket(metin(mutfak::bosMetin), mutfak::bosPunto, false, mutfak::bosMetinRengi);
    bos->setAlignment(Qt::AlignCenter);
    m_govde->addWidget(bos);

    // The grid is sized here from the viewport's width.
    const tema::IzgaraAlani izgaraAlani = tema::izgaraAlani(nullptr, this);
    m_kaydirma = izgaraAlani.alan;
    m_izgara = izgaraAlani.izgara;
    connect(m_kaydirma->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { _gorunenleriYap(); });
    // A slim light scroll bar that suits the dark page.
    m_kaydirma->verticalScrollBar()->setStyleSheet(
        u"QScrollBar:vertical { background: transparent; width: 12px; margin: 4px 2px; }"
        " QScrollBar::handle:vertical { background: rgba(255,255,255,70); border-radius: 4px; min-height: 48px; }"
        " QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        " QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"_s);
    m_govde->addWidget(m_kaydirma);
    dis->addWidget(m_govde, 1);

    connect(ustBar, &UstBar::geri, this, [this] { _kapat(); });
    connect(kapat, &QToolButton::clicked, this, [this] { _kapat(); });
    connect(yenile, &QToolButton::clicked, this, [this] { bekleme::sessiz(_yukle(false)); });

    _ciz();
    // Both start once the screen is open, without waiting for each other.
    QTimer::singleShot(0, this, [this] {
        bekleme::sessiz(_yukle(false));
        bekleme::sessiz(_otomatik());
    });
}

quint32 MutfakEkran::_renk(const QString& durum) {
    return mutfak::durumRengi(durum);
}

QCoro::Task<> MutfakEkran::_yukle(bool sessiz) {
    QPointer<MutfakEkran> self(this);
    if (!sessiz) {
        m_yukleniyor = true;
        _ciz();
    }
    Json kalemler = co_await Api::mutfakListe();
    if (!self) co_return;
    _goster(std::move(kalemler));
}

void MutfakEkran::_goster(Json kalemler) {
    m_kalemler = std::move(kalemler);
    m_yukleniyor = false;
    m_ilkYukleme = false;
    _ciz();
}

QCoro::Task<> MutfakEkran::_otomatik() {
    QPointer<MutfakEkran> self(this);
    // Rounds in a row that found the service unreachable (as the last finished request saw
    // it): the pause grows with them and falls back to the interval once it answers again.
    int kesinti = 0;
    while (self && !self->m_kapandi) {
        m_yenilemeBeklemesi = baglanti::yoklamaAraligi(yenilemeAraligi, kesinti);
        const bool doldu = co_await baglanti::bekle(self, m_yenilemeBeklemesi, yenilemeAraligi);
        if (!doldu || !self || self->m_kapandi) co_return;
        kesinti = Baglanti::ornek().ulasilabilir() ? 0 : kesinti + 1;
        // Not awaited: a slow answer must not hold up the next round.
        bekleme::sessiz(self->_yukle(true));
    }
}

QCoro::Task<> MutfakEkran::_durum(qint64 id, QString durum) {
    // One report per line at a time: a second tap on the same card waits for the first.
    if (korumada() || m_bekleyenler.count(id)) co_return;
    QPointer<MutfakEkran> self(this);
    m_bekleyenler.insert(id);
    _bekleyeniGoster(id);
    auto birak = [self, id] {
        if (!self) return;
        self->m_bekleyenler.erase(id);
        self->_bekleyeniGoster(id);
    };
    try {
        // A failed report throws out of here: no reload, the card stays as it was.
        co_await Api::mutfakDurum(id, durum);
        if (!self) co_return;
        co_await _yukle(true);
    } catch (...) {
        birak();
        throw;
    }
    birak();
}

bool MutfakEkran::korumada() const {
    return m_kayma.isValid() && m_kayma.elapsed() < dokunmaKorumasi.count();
}

void MutfakEkran::_bekleyeniGoster(qint64 id) {
    const std::string anahtar = "#" + std::to_string(id);
    const bool bekliyor = m_bekleyenler.count(id) > 0;
    for (const CizilenKart& k : m_kartlar)
        if (k.anahtar == anahtar && k.kart) {
            k.kart->basla->setEnabled(!bekliyor);
            k.kart->hazir->setEnabled(!bekliyor);
        }
}

void MutfakEkran::_kapat() {
    m_kapandi = true;
    Gezgin::ornek()->pop();
}

bool MutfakEkran::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == m_kaydirma->viewport() && olay->type() == QEvent::Resize) _kartlariCiz();
    return QWidget::eventFilter(nesne, olay);
}

void MutfakEkran::_ciz() {
    if (m_yukleniyor && m_ilkYukleme) {
        m_govde->setCurrentIndex(0);
        return;
    }
    // A visible reload after the first keeps the cards until its answer arrives.
    _kartlariCiz();
    m_govde->setCurrentIndex(m_kartlar.empty() ? 1 : 2);
}

void MutfakEkran::_kartlariCiz() {
    // Hiding a card or resizing the grid can scroll or resize the area, which calls back
    // in here; such a call is taken up once this one has finished.
    if (m_ciziliyor) {
        m_yeniden = true;
        return;
    }
    m_ciziliyor = true;
    do {
        m_yeniden = false;
        _kartlariDiz();
    } while (m_yeniden);
    m_ciziliyor = false;
    _gorunenleriYap();
}

void MutfakEkran::_kartlariDiz() {
    const int en = _izgaraGenisligi(static_cast<int>(m_kalemler.size()));
    const int kartEni = mutfak::izgara.hucre(en).width();
    // A grid of another width puts every card elsewhere.
    const bool genislikDegisti = en != m_izgaraEni && !m_kartlar.empty();
    // Cards made for another width carry the wrong type sizes: make them afresh.
    if (kartEni != m_kartEni) {
        for (CizilenKart& k : m_kartlar) _kartiBirak(k);
        for (MutfakKarti* kart : m_bosKartlar) kart->deleteLater();
        m_bosKartlar.clear();
        m_kartlar.clear();
        m_kartEni = kartEni;
    }
    std::vector<std::string> eskiSira;
    eskiSira.reserve(m_kartlar.size());
    for (const CizilenKart& k : m_kartlar) eskiSira.push_back(k.anahtar);
    std::unordered_multimap<std::string, CizilenKart> eskiler;
    for (CizilenKart& k : m_kartlar) {
        std::string anahtar = k.anahtar;
        eskiler.emplace(std::move(anahtar), std::move(k));
    }
    std::vector<CizilenKart> yeniler;
    yeniler.reserve(m_kalemler.size());
    for (const Json& kalem : m_kalemler) {
        std::string metin = kalem.dump();
        CizilenKart k;
        k.anahtar = kartAnahtari(kalem, metin);
        if (auto it = eskiler.find(k.anahtar); it != eskiler.end()) {
            k = std::move(it->second);
            eskiler.erase(it);
        }
        // A line whose card isn't made yet gets it when it scrolls into view.
        if (k.kart && k.kalem != metin) {
            k.kart->goster(mutfak::kart(kalem));
            k.kalem = std::move(metin);
        }
        yeniler.push_back(std::move(k));
    }
    for (auto& [anahtar, k] : eskiler) _kartiBirak(k);
    // A card that now stands where another stood (a line before it left) moved under the finger.
    bool kaydi = false;
    for (size_t i = 0; i < eskiSira.size() && i < yeniler.size() && !kaydi; ++i)
        kaydi = eskiSira[i] != yeniler[i].anahtar;
    if (kaydi || genislikDegisti) m_kayma.start();
    m_kartlar = std::move(yeniler);
    m_izgaraEni = en;
    for (size_t i = 0; i < m_kartlar.size(); ++i)
        if (MutfakKarti* kart = m_kartlar[i].kart) kart->setGeometry(mutfak::izgara.yer(en, static_cast<int>(i)));
    m_izgara->resize(en, mutfak::izgara.yukseklik(en, static_cast<int>(m_kartlar.size())));
}

void MutfakEkran::_gorunenleriYap() {
    if (m_ciziliyor) return;
    const int adet = static_cast<int>(m_kartlar.size());
    const mutfak::Aralik a = mutfak::gorunenKartlar(m_izgaraEni, adet, m_kaydirma->verticalScrollBar()->value(),
                                                    m_kaydirma->viewport()->height());
    for (int i = a.ilk; i < a.son; ++i) {
        if (m_kartlar[i].kart) continue;
        const Json& kalem = m_kalemler[i];
        MutfakKarti* kart = nullptr;
        if (!m_bosKartlar.empty()) {
            kart = m_bosKartlar.back();
            m_bosKartlar.pop_back();
        } else {
            kart = _kartYap();
        }
        kart->id = json::tamsayi(kalem, "id");
        kart->goster(mutfak::kart(kalem));
        kart->setGeometry(mutfak::izgara.yer(m_izgaraEni, i));
        m_kartlar[i].kart = kart;
        m_kartlar[i].kalem = kalem.dump();
        const bool bekliyor = kart->id && m_bekleyenler.count(*kart->id);
        kart->basla->setEnabled(!bekliyor);
        kart->hazir->setEnabled(!bekliyor);
        kart->show();
    }
    for (MutfakKarti* kart : m_bosKartlar) kart->deleteLater();
    m_bosKartlar.clear();
}

void MutfakEkran::_kartiBirak(CizilenKart& k) {
    if (!k.kart) return;
    k.kart->hide();
    k.kart->id.reset();
    m_bosKartlar.push_back(k.kart);
    k.kart = nullptr;
}

int MutfakEkran::_izgaraGenisligi(int adet) const {
    const QSize alan = m_kaydirma->maximumViewportSize();
    // Leave room for the scroll bar only when the cards don't fit without it.
    if (mutfak::izgara.yukseklik(alan.width(), adet) > alan.height())
        return alan.width() - m_kaydirma->verticalScrollBar()->sizeHint().width();
    return alan.width();
}

MutfakKarti* MutfakEkran::_kartYap() {
    auto* kart = new MutfakKarti(mutfak::olculer(m_kartEni), m_izgara);
    // The line is read on the tap: a card is handed on to another line when its own leaves.
    connect(kart->basla, &QPushButton::clicked, this, [this, kart] {
        if (kart->id) bekleme::sessiz(_durum(*kart->id, metin(mutfak::hazirlaniyor)));
    });
    connect(kart->hazir, &QPushButton::clicked, this, [this, kart] {
        if (kart->id) bekleme::sessiz(_durum(*kart->id, metin(mutfak::hazir)));
    });
    return kart;
}

void MutfakEkran::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), tema::renk(mutfak::sayfaRengi));
}
