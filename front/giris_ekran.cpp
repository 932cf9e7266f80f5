/*
 * Lays out the login card and runs the login. The constructor builds the fields, a message box and
 * a button that carries a spinner; _giris marks the screen busy, asks the service, and on success
 * replaces the whole screen stack with the floor, otherwise it shows the service's error or a
 * fixed text. _ciz is the one place that turns m_mesgul and m_mesajMetni into what the widgets
 * show, so each change of those two fields is followed by a call to it.
 */
#include "front/giris_ekran.h"

#include "front/kasa_ekran.h"
#include "kit/gezgin.h"
#include "kit/golgeli_kart.h"
#include "kit/ikon.h"
#include "kit/kisaltma.h"
#include "kit/renk.h"
#include "kit/tema.h"
#include "kit/yukleniyor.h"
#include "service/api.h"
#include "service/bekleme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

GirisEkran::GirisEkran(QWidget* ebeveyn) : QWidget(ebeveyn) {
    auto* dis = new QVBoxLayout(this);
    dis->addStretch(1);
    auto* satir = new QHBoxLayout;
    satir->addStretch(1);

    auto* kart = new GolgeliKart(this, 16);
    kart->setObjectName(u"girisKarti"_s);
    // The card's own margins are added on top, so the content inside stays 420 wide whatever
    // margins the card reserves.
    kart->setFixedWidth(420 + kart->contentsMargins().left() + kart->contentsMargins().right());
    auto* k = new QVBoxLayout(kart);
    k->setContentsMargins(32, 32, 32, 32);
    k->setSpacing(14);

    auto* simge = new QLabel(kart);
    simge->setPixmap(ikon::resim("point_of_sale", tema::renk(renk::birincil), 64));
    simge->setAlignment(Qt::AlignCenter);
    k->addWidget(simge);
    auto* baslik = tema::etiket(u"Tormelan Kasa"_s, 28, true, renk::birincil, kart);
    baslik->setAlignment(Qt::AlignCenter);
    k->addWidget(baslik);

    m_mesajKutusu = new QFrame(kart);
    m_mesajKutusu->setObjectName(u"girisMesaji"_s);
    tema::kart(m_mesajKutusu, 8, renk::acikKirmizi);
    auto* mk = new QHBoxLayout(m_mesajKutusu);
    mk->setContentsMargins(12, 10, 12, 10);
    m_mesaj = tema::etiket({}, 14, false, renk::kirmizi, m_mesajKutusu);
    m_mesaj->setWordWrap(true);
    mk->addWidget(m_mesaj);
    // The box keeps its place while hidden, so the card doesn't jump when a message comes or goes.
    m_mesaj->setMinimumHeight(m_mesaj->fontMetrics().lineSpacing() * 2);
    QSizePolicy yer = m_mesajKutusu->sizePolicy();
    yer.setRetainSizeWhenHidden(true);
    m_mesajKutusu->setSizePolicy(yer);
    k->addWidget(m_mesajKutusu);

    m_kullanici = new QLineEdit(kart);
    m_kullanici->setPlaceholderText(u"Kullanici Adi"_s);
    m_kullanici->addAction(ikon::ikon("person", QColor(0x75, 0x75, 0x75)), QLineEdit::LeadingPosition);
    k->addWidget(m_kullanici);

    m_sifre = new QLineEdit(kart);
    m_sifre->setPlaceholderText(u"Sifre"_s);
    m_sifre->setEchoMode(QLineEdit::Password);
    m_sifre->addAction(ikon::ikon("lock", QColor(0x75, 0x75, 0x75)), QLineEdit::LeadingPosition);
    k->addWidget(m_sifre);

    m_giris = new QPushButton(u"Giris Yap"_s, kart);
    tema::doluDugme(m_giris, renk::birincil, renk::beyaz, 48);
    // A layout on the button itself centres the spinner over it; while busy the text is cleared,
    // so only the spinner shows.
    auto* dugmeDuzeni = new QHBoxLayout(m_giris);
    dugmeDuzeni->setContentsMargins(0, 0, 0, 0);
    m_mesgulGosterge = new Yukleniyor(m_giris, 20, Qt::white);
    dugmeDuzeni->addWidget(m_mesgulGosterge, 0, Qt::AlignCenter);
    k->addSpacing(6);
    k->addWidget(m_giris);

    satir->addWidget(kart);
    satir->addStretch(1);
    dis->addLayout(satir);
    dis->addStretch(1);

    // Enter in the user name moves to the password instead of logging in.
    connect(m_kullanici, &QLineEdit::returnPressed, m_sifre, [this] { m_sifre->setFocus(); });
    // Enter in the password field logs in even while a login runs; the button doesn't.
    connect(m_sifre, &QLineEdit::returnPressed, this, [this] { bekleme::sessiz(_giris()); });
    connect(m_giris, &QPushButton::clicked, this, [this] { bekleme::sessiz(_giris()); });
    // First draw: no message, so the box is hidden but keeps its room, and the spinner is hidden.
    _ciz();
}

GirisEkran::GirisEkran(const QString& neden, QWidget* ebeveyn) : GirisEkran(ebeveyn) {
    m_mesajMetni = neden;
    // The delegated constructor already drew without a reason, so it draws again to show it.
    _ciz();
}

void GirisEkran::showEvent(QShowEvent* olay) {
    QWidget::showEvent(olay);
    // A cashier can type at once.
    QTimer::singleShot(0, m_kullanici, [k = m_kullanici] { k->setFocus(Qt::OtherFocusReason); });
}

void GirisEkran::_ciz() {
    m_mesajKutusu->setVisible(m_mesajMetni.has_value());
    m_mesaj->setText(kisalt::paragraf(m_mesajMetni.value_or(QString())));
    m_giris->setEnabled(!m_mesgul);
    m_giris->setText(m_mesgul ? QString() : u"Giris Yap"_s);
    m_mesgulGosterge->setVisible(m_mesgul);
}

QCoro::Task<> GirisEkran::_giris() {
    // The screen may be destroyed while the request is awaited, so each resume checks the guard
    // before touching any member.
    QPointer<GirisEkran> self(this);
    m_mesgul = true;
    // An earlier message, including the reason given at construction, disappears as soon as a new
    // login starts.
    m_mesajMetni.reset();
    _ciz();
    std::optional<QString> mesaj;
    try {
        // The user name is trimmed; the password is sent exactly as typed.
        const Json cevap = co_await Api::login(m_kullanici->text().trimmed(), m_sifre->text());
        if (!self) co_return;
        if (json::dogruMu(cevap, "ok")) {
            // The floor becomes the only screen: no way back to the login remains.
            Gezgin::ornek()->replace(new KasaEkran);
            co_return;
        }
        mesaj = json::yok(cevap, "hata") ? u"Giris basarisiz"_s : json::metinBicimi(cevap, "hata");
    } catch (const std::exception&) {
        mesaj = u"Baglanti hatasi"_s;
    }
    if (!self) co_return;
    // Busy is cleared only on failure, which enables the button again; on success the screen is
    // replaced and stays busy until deleted.
    m_mesajMetni = mesaj;
    m_mesgul = false;
    _ciz();
}
