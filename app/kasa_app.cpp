#include "app/kasa_app.h"

#include "front/giris_ekran.h"
#include "front/kasa_ekran.h"
#include "kit/mesaj_cubugu.h"
#include "kit/pencere_yerlesimi.h"
#include "printing/fis_onizleme_diyalogu.h"
#include "service/api.h"

#include <QScreen>
#include <QStackedLayout>
#include <QVBoxLayout>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
// A closed screen's lists and pictures are freed, but the C library keeps the pages for later
// unless asked: a till that opened a 10,000-row list once would hold that memory all day.
void bellegiGeriVer() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
}  // namespace

KasaApp::KasaApp(QWidget* ebeveyn) : QMainWindow(ebeveyn) {
    etkinlestir();
    setWindowTitle(QStringLiteral("Tormelan Kasa"));
    setMinimumSize(1024, 700);
    ekranaYerles();
    m_merkez = new QWidget(this);
    auto* dikey = new QVBoxLayout(m_merkez);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);
    auto* ekranlar = new QWidget(m_merkez);
    m_yigin = new QStackedLayout(ekranlar);
    dikey->addWidget(ekranlar, 1);
    // Below the screens, never over them: see MesajCubugu.
    m_mesaj = new MesajCubugu(m_merkez);
    dikey->addWidget(m_mesaj);
    setCentralWidget(m_merkez);
    // The on-screen printer shows its receipts over this window.
    FisOnizlemeDiyalogu::kur(this);
    if (Api::token())
        push(new KasaEkran);
    else
        push(new GirisEkran);
}

KasaApp::~KasaApp() = default;

KasaApp* KasaApp::ornek() {
    return dynamic_cast<KasaApp*>(Gezgin::ornek());
}

void KasaApp::ekranaYerles() {
    const yerlesim::Pencere y = yerlesim::pencere(screen()->availableGeometry(), minimumSize());
    setGeometry(y.geometri);
    setWindowState(y.buyut ? (windowState() | Qt::WindowMaximized) : (windowState() & ~Qt::WindowMaximized));
}

void KasaApp::push(QWidget* ekran) {
    m_yigin->addWidget(ekran);
    m_yigin->setCurrentWidget(ekran);
}

void KasaApp::pop() {
    if (m_yigin->count() > 1) kapat(m_yigin->widget(m_yigin->count() - 1));
}

void KasaApp::kapat(QWidget* ekran) {
    if (m_yigin->count() <= 1 || m_yigin->indexOf(ekran) < 0) return;
    m_yigin->removeWidget(ekran);
    ekran->hide();
    // Deferred: the screen is often closed from one of its own buttons.
    connect(ekran, &QObject::destroyed, this, &bellegiGeriVer);
    ekran->deleteLater();
    m_yigin->setCurrentIndex(m_yigin->count() - 1);
}

void KasaApp::replace(QWidget* ekran) {
    while (m_yigin->count() > 0) {
        QWidget* w = m_yigin->widget(0);
        m_yigin->removeWidget(w);
        w->hide();
        connect(w, &QObject::destroyed, this, &bellegiGeriVer);
        w->deleteLater();
    }
    push(ekran);
}

QWidget* KasaApp::ustEkran() const {
    return m_yigin->currentWidget();
}
int KasaApp::derinlik() const {
    return m_yigin->count();
}
