/*
 * Edits the public menu's settings: logo, cover, title, description, theme and contact details.
 * _yukle fills every field from the service and draws one tile per theme the service offers, while
 * _temaSec only records the chosen key and marks it. Picture uploads go out at once and store the
 * new path in m_logo or m_kapak; "Kaydet" then gathers those paths, the theme key and the text
 * fields through _ayar and sends them all together. While a save or an upload runs, m_mesgul turns
 * away the next one, and the logo and cover boxes share a single picture cache owned by the
 * screen.
 */
#include "management/menu_ayar_ekran.h"

#include "kit/akis_duzeni.h"
#include "kit/ikon.h"
#include "kit/kisaltma.h"
#include "kit/mesaj_cubugu.h"
#include "kit/renk.h"
#include "kit/resim_yukleme.h"
#include "kit/servis_resmi.h"
#include "kit/tema.h"
#include "kit/yukleniyor.h"
#include "service/api.h"
#include "service/bekleme.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Widest the page and the save button grow, so the two stay the same width on a wide window.
constexpr int sayfaGenisligi = 720;
constexpr int logoBoyu = 90;
constexpr int kapakYuksekligi = 70;
constexpr int ornekBoyu = 40;

// A theme tile: the theme's two swatches and its name; the chosen one (checked) has a thick
// border in the primary colour and a check mark.
class TemaKutusu : public QAbstractButton {
public:
    // The swatch colours are looked up once from the theme's key, and the fixed size keeps every
    // tile in the flow the same size.
    TemaKutusu(const menuayar::Tema& tema, QWidget* ebeveyn)
        : QAbstractButton(ebeveyn), m_renkler(menuayar::renkler(tema.anahtar)) {
        setText(kisalt::satir(tema.ad));
        setAccessibleName(text());
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(124, 92);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool secili = isChecked();
        const qreal kalinlik = secili ? 3 : 1;
        // The face is inset by half the pen width so the border is not cut off at the widget's
        // edge: a 3 px border insets by 1.5 px on each side.
        const QRectF yuz = QRectF(rect()).adjusted(kalinlik / 2, kalinlik / 2, -kalinlik / 2, -kalinlik / 2);
        p.setPen(QPen(tema::renk(secili ? renk::birincil : renk::ayirac), kalinlik));
        p.setBrush(Qt::white);
        p.drawRoundedRect(yuz, 10, 10);
        // A thin rule around each swatch, so a white one still shows on the white tile.
        p.setPen(QPen(tema::renk(renk::ayirac), 1));
        p.setBrush(tema::renk(m_renkler.zemin));
        p.drawRoundedRect(QRectF(12, 12, ornekBoyu, ornekBoyu), 6, 6);
        p.setBrush(tema::renk(m_renkler.vurgu));
        // The second swatch starts after the first plus a 6 px gap: 12 + 40 + 6 = 58.
        p.drawRoundedRect(QRectF(12 + ornekBoyu + 6, 12, ornekBoyu, ornekBoyu), 6, 6);
        if (secili) p.drawPixmap(width() - 24, 4, ikon::resim("check_circle", tema::renk(renk::birincil), 20));
        QFont f = font();
        f.setPixelSize(13);
        f.setBold(secili);
        p.setFont(f);
        p.setPen(tema::renk(renk::yazi));
        // The name's box starts under the swatches at 12 + 40 + 8 = 60 and, on the 124×92 tile, is
        // 112 wide and 92 − 40 − 26 = 26 high; a longer name is cut off with an ellipsis to fit.
        const QRect satir(6, 12 + ornekBoyu + 8, width() - 12, height() - ornekBoyu - 26);
        p.drawText(satir, Qt::AlignCenter, QFontMetrics(f).elidedText(text(), Qt::ElideRight, satir.width()));
    }

private:
    menuayar::Renkler m_renkler;
};

QLabel* baslik(const QString& metin, QWidget* ebeveyn) {
    return tema::etiket(metin, 15, true, renk::yazi, ebeveyn);
}

// Each text takes no more than the service keeps of it.
QLineEdit* satirAlani(const QString& ipucu, const QString& ad, int azami, QWidget* ebeveyn) {
    auto* a = new QLineEdit(ebeveyn);
    a->setPlaceholderText(ipucu);
    a->setAccessibleName(ad);
    // Typing or pasting past azami characters is stopped by the field itself.
    a->setMaxLength(azami);
    return a;
}

// A text field two lines high that takes several lines.
QPlainTextEdit* ikiSatirAlani(const QString& ipucu, const QString& ad, int azami, QWidget* ebeveyn) {
    auto* a = new QPlainTextEdit(ebeveyn);
    // The plain text field has no length limit of its own: what is typed or pasted past it is cut.
    QObject::connect(a, &QPlainTextEdit::textChanged, a, [a, azami] {
        const QString metin = a->toPlainText();
        if (metin.size() <= azami) return;
        QTextCursor imlec = a->textCursor();
        const int yer = std::min(imlec.position(), azami);
        a->setPlainText(metin.left(azami));
        imlec = a->textCursor();
        imlec.setPosition(yer);
        a->setTextCursor(imlec);
    });
    a->setPlaceholderText(ipucu);
    a->setAccessibleName(ad);
    a->setTabChangesFocus(true);
    a->setStyleSheet(
        u"QPlainTextEdit { border: 1px solid #BDBDBD; border-radius: 6px; padding: 4px; background: white; }"
        "QPlainTextEdit:focus { border: 2px solid %1; }"_s.arg(tema::css(renk::birincil)));
    const int satir = a->fontMetrics().lineSpacing();
    // Two line spacings, the document margin at top and bottom, and a fixed 14 more: for example,
    // with a spacing of 17 and a margin of 4 that gives 34 + 8 + 14 = 56 pixels.
    a->setFixedHeight(2 * satir + 2 * static_cast<int>(a->document()->documentMargin()) + 14);
    return a;
}

QPushButton* yuklemeDugmesi(const QString& metin, QWidget* ebeveyn) {
    auto* d = new QPushButton(ikon::ikon("upload", Qt::white, 20), metin, ebeveyn);
    tema::doluDugme(d, renk::birincil);
    return d;
}

}  // namespace

MenuAyarEkran::MenuAyarEkran(QWidget* ebeveyn)
    : YonetimSayfasi(u"Menu Ayarlari"_s, renk::birincil, ebeveyn), m_resimler(new ResimOnbellegi(this)) {
    QScrollArea* kaydirma = tema::kaydirmaAlani(icerik());
    icerikDuzeni()->addWidget(kaydirma);
    // Without a parent at first; the scroll area takes it over in setWidget below.
    auto* dis = new QWidget;
    auto* disDuzen = new QHBoxLayout(dis);
    disDuzen->setContentsMargins(20, 16, 20, 24);
    auto* sayfa = new QWidget(dis);
    sayfa->setMaximumWidth(sayfaGenisligi);
    disDuzen->addWidget(sayfa);
    kaydirma->setWidget(dis);
    auto* s = new QVBoxLayout(sayfa);
    s->setContentsMargins(0, 0, 0, 0);
    s->setSpacing(8);
    // Adds 12 px between sections on top of the layout's 8 px spacing.
    auto bosluk = [s] { s->addSpacing(12); };

    // Logo
    s->addWidget(baslik(u"Logo"_s, sayfa));
    ServisResmi::Gorunum logoGorunumu;
    logoGorunumu.yokIkonu = "add_photo_alternate";
    m_logoKutusu = new ServisResmi(m_resimler, logoGorunumu, sayfa);
    m_logoKutusu->setFixedSize(logoBoyu, logoBoyu);
    m_logoKutusu->setAccessibleName(u"Logo"_s);
    m_logoDugmesi = yuklemeDugmesi(u"Logo Yukle"_s, sayfa);
    auto* logoSatiri = new QHBoxLayout;
    logoSatiri->setSpacing(16);
    logoSatiri->addWidget(m_logoKutusu);
    logoSatiri->addWidget(m_logoDugmesi, 0, Qt::AlignVCenter);
    logoSatiri->addStretch(1);
    s->addLayout(logoSatiri);
    bosluk();

    // Cover
    s->addWidget(baslik(u"Kapak Fotografi (genis banner)"_s, sayfa));
    auto* not_ = tema::etiket(u"Kapak yuklerseniz logo yerine genis banner gosterilir"_s, 12, false, renk::gri, sayfa);
    not_->setWordWrap(true);
    s->addWidget(not_);
    ServisResmi::Gorunum kapakGorunumu;
    kapakGorunumu.yokMetni = u"Kapak yok"_s;
    m_kapakKutusu = new ServisResmi(m_resimler, kapakGorunumu, sayfa);
    m_kapakKutusu->setFixedHeight(kapakYuksekligi);
    m_kapakKutusu->setMinimumWidth(200);
    m_kapakKutusu->setAccessibleName(u"Kapak"_s);
    m_kapakDugmesi = yuklemeDugmesi(u"Kapak"_s, sayfa);
    auto* kapakSatiri = new QHBoxLayout;
    kapakSatiri->setSpacing(16);
    kapakSatiri->addWidget(m_kapakKutusu, 1);
    kapakSatiri->addWidget(m_kapakDugmesi, 0, Qt::AlignVCenter);
    s->addLayout(kapakSatiri);
    bosluk();

    // Title and description
    s->addWidget(baslik(u"Menu Basligi"_s, sayfa));
    m_baslik = satirAlani(u"Orn: Cafe Mavi"_s, u"Menu Basligi"_s, 100, sayfa);
    s->addWidget(m_baslik);
    bosluk();
    s->addWidget(baslik(u"Aciklama"_s, sayfa));
    m_aciklama = ikiSatirAlani(u"Orn: Taze kahve ve lezzetli atistirmaliklar"_s, u"Aciklama"_s, 500, sayfa);
    s->addWidget(m_aciklama);
    bosluk();

    // Themes: drawn once the service has said which it offers.
    s->addWidget(baslik(u"Menu Temasi"_s, sayfa));
    m_temaAlani = new QWidget(sayfa);
    // Installs itself as the area's layout; _temalariCiz later reaches it through layout() to add
    // the tiles.
    new AkisDuzeni(m_temaAlani, 10, 10);
    s->addWidget(m_temaAlani);
    m_temaGrubu = new QButtonGroup(this);
    // A checkable tile toggles itself on a click before its clicked handler runs; _temaSec then
    // sets every tile again, so clicking the tile already chosen leaves it checked.
    m_temaGrubu->setExclusive(false);  // the screen marks the chosen tile itself
    bosluk();

    // Contact
    s->addWidget(baslik(u"Iletisim Bilgileri"_s, sayfa));
    m_adres = ikiSatirAlani(u"Adres"_s, u"Adres"_s, 300, sayfa);
    m_telefon = satirAlani(u"Telefon (orn: +90 5XX XXX XX XX)"_s, u"Telefon (orn: +90 5XX XXX XX XX)"_s, 30, sayfa);
    // Asks an on-screen keyboard for digits and dialling characters only.
    m_telefon->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_instagram = satirAlani(u"Instagram linki"_s, u"Instagram linki"_s, 300, sayfa);
    m_harita = satirAlani(u"Google Harita linki"_s, u"Google Harita linki"_s, 1000, sayfa);
    for (QWidget* w : std::initializer_list<QWidget*>{m_adres, m_telefon, m_instagram, m_harita}) s->addWidget(w);
    s->addStretch(1);

    // Save, under the page so it stays on a small screen; while busy a white progress indicator
    // on the green instead of the text.
    auto* alt = new QWidget(icerik());
    auto* altDuzen = new QHBoxLayout(alt);
    altDuzen->setContentsMargins(20, 8, 20, 16);
    m_kaydet = new QPushButton(u"Kaydet"_s, alt);
    m_kaydet->setMaximumWidth(sayfaGenisligi);
    m_kaydet->setAccessibleName(u"Kaydet"_s);
    tema::doluDugme(m_kaydet, renk::yesil, renk::beyaz, 48);
    // The disabled button keeps its green background, so while busy it shows only the white
    // indicator on green instead of the usual grey.
    m_kaydet->setStyleSheet(m_kaydet->styleSheet() +
                            u"QAbstractButton:disabled { background: %1; }"_s.arg(tema::css(renk::yesil)));
    // The layout inside the button exists only to centre the progress indicator over it.
    auto* kaydetIci = new QHBoxLayout(m_kaydet);
    kaydetIci->setContentsMargins(0, 0, 0, 0);
    m_kaydetBekleme = new Yukleniyor(m_kaydet, 24, Qt::white);
    kaydetIci->addWidget(m_kaydetBekleme, 0, Qt::AlignCenter);
    m_kaydetBekleme->hide();
    altDuzen->addWidget(m_kaydet);
    icerikDuzeni()->addWidget(alt);

    connect(m_logoDugmesi, &QPushButton::clicked, this, [this] { bekleme::sessiz(_logoSec()); });
    connect(m_kapakDugmesi, &QPushButton::clicked, this, [this] { bekleme::sessiz(_kapakSec()); });
    connect(m_kaydet, &QPushButton::clicked, this, [this] { bekleme::sessiz(_kaydet()); });
}

QCoro::Task<> MenuAyarEkran::_yukle() {
    QPointer<MenuAyarEkran> self(this);
    yukleniyorAyarla(true);
    const Json cevap = co_await Api::menuAyar();
    if (!self) co_return;
    const menuayar::Ayar a = menuayar::oku(cevap);
    m_logo = a.logo;
    m_kapak = a.kapak;
    m_logoKutusu->goster(m_logo);
    // The box shows the stored path; std::nullopt gives its empty look.
    m_kapakKutusu->goster(m_kapak);
    m_baslik->setText(a.baslik);
    m_aciklama->setPlainText(a.aciklama);
    m_adres->setPlainText(a.adres);
    m_telefon->setText(a.telefon);
    m_instagram->setText(a.instagram);
    m_harita->setText(a.harita);
    // m_tema is set before the tiles are drawn, because _temalariCiz ends by marking it.
    m_tema = a.tema;
    _temalariCiz(menuayar::temalar(cevap));
    // The content page is shown only after every field is filled.
    yukleniyorAyarla(false);
}

void MenuAyarEkran::_temalariCiz(const std::vector<menuayar::Tema>& temalar) {
    // Each old tile is taken out of the group before the new ones go in, so _temaSec below sees
    // only the new tiles; deleteLater destroys the old tile later, from the event loop.
    for (QAbstractButton* eski : m_temaGrubu->buttons()) {
        m_temaGrubu->removeButton(eski);
        eski->deleteLater();
    }
    for (const menuayar::Tema& t : temalar) {
        auto* kutu = new TemaKutusu(t, m_temaAlani);
        m_temaAlani->layout()->addWidget(kutu);
        m_temaGrubu->addButton(kutu);
        connect(kutu, &QAbstractButton::clicked, this, [this, anahtar = t.anahtar] { _temaSec(anahtar); });
        // The key is stored on the tile so _temaSec can compare against it.
        kutu->setProperty("anahtar", t.anahtar);
    }
    _temaSec(m_tema);
}

void MenuAyarEkran::_temaSec(const QString& anahtar) {
    // Only marked here; "Kaydet" sends it.
    m_tema = anahtar;
    for (QAbstractButton* kutu : m_temaGrubu->buttons())
        kutu->setChecked(kutu->property("anahtar").toString() == anahtar);
}

menuayar::Ayar MenuAyarEkran::_ayar() const {
    menuayar::Ayar a;
    // The logo and cover are the paths from the last load or upload, not read from the boxes.
    a.logo = m_logo;
    a.kapak = m_kapak;
    a.tema = m_tema;
    a.baslik = m_baslik->text();
    a.aciklama = m_aciklama->toPlainText();
    a.adres = m_adres->toPlainText();
    a.telefon = m_telefon->text();
    a.instagram = m_instagram->text();
    a.harita = m_harita->text();
    return a;
}

void MenuAyarEkran::_mesgulAyarla(bool mesgul) {
    m_mesgul = mesgul;
    m_kaydet->setEnabled(!mesgul);
    // The text is cleared so only the progress indicator shows on the button.
    m_kaydet->setText(mesgul ? QString() : u"Kaydet"_s);
    m_kaydetBekleme->setVisible(mesgul);
    // One save or one upload at a time.
    m_logoDugmesi->setEnabled(!mesgul);
    m_kapakDugmesi->setEnabled(!mesgul);
}

QCoro::Task<> MenuAyarEkran::_kaydet() {
    // A click while a save or an upload is running is ignored.
    if (m_mesgul) co_return;
    QPointer<MenuAyarEkran> self(this);
    _mesgulAyarla(true);
    Json govde = menuayar::kaydetGovdesi(_ayar());
    Json cevap;
    try {
        cevap = co_await Api::menuAyarKaydet(std::move(govde));
    } catch (...) {
        // Not left unable to save: the edits are still on the screen.
        if (self) _mesgulAyarla(false);
        // The failure is passed on once the screen is usable again; self is checked first because
        // the screen may already be gone.
        throw;
    }
    // If the screen was destroyed during the request, nothing is touched.
    if (!self) co_return;
    _mesgulAyarla(false);
    // "Kaydedildi" only when it was; a refusal keeps the edits on the screen with the reason.
    if (json::dogruMu(cevap, "ok"))
        mesaj(u"Kaydedildi"_s, renk::yesil);
    else
        mesaj(json::hata(cevap), renk::kirmizi);
}

QCoro::Task<> MenuAyarEkran::_logoSec() {
    co_await _resimSec(true);
}

QCoro::Task<> MenuAyarEkran::_kapakSec() {
    co_await _resimSec(false);
}

QCoro::Task<> MenuAyarEkran::_resimSec(bool logoMu) {
    if (m_mesgul) co_return;
    QPointer<MenuAyarEkran> self(this);
    std::optional<Json> cevap;
    // Built first: a lambda turned into a std::function inside a co_await expression is
    // destroyed twice by GCC 12.
    std::function<void()> basladi = [this] { _mesgulAyarla(true); };
    const QString tip = logoMu ? u"logo"_s : u"kapak"_s;
    try {
        // Logo and cover uploads carry no record id, only their kind.
        cevap = co_await resimSecVeYukle(this, tip, std::nullopt, std::move(basladi));
    } catch (...) {
        if (self) _mesgulAyarla(false);
        throw;
    }
    // No answer ends here, with the old picture and path left as they were.
    if (!cevap || !self) co_return;
    _mesgulAyarla(false);
    if (!json::dogruMu(*cevap, "ok")) {
        // The old picture stays.
        mesaj(json::hata(*cevap), renk::kirmizi);
        co_return;
    }
    const QString url = json::metin(*cevap, "url");
    // An empty url becomes std::nullopt, so the box falls back to its empty look: the photo icon
    // for the logo, "Kapak yok" for the cover.
    std::optional<QString> yol = url.isEmpty() ? std::nullopt : std::optional<QString>(url);
    // A new picture may come under a path already shown: load it afresh.
    if (yol) m_resimler->unut(*yol);
    (logoMu ? m_logo : m_kapak) = yol;
    (logoMu ? m_logoKutusu : m_kapakKutusu)->goster(yol);
    mesaj(logoMu ? u"Logo yuklendi"_s : u"Kapak yuklendi"_s, renk::yesil);
}
