#include "app/kasa_app.h"

#include "app/mesaj_cubugu.h"
#include "front/giris_ekran.h"
#include "front/kasa_ekran.h"
#include "service/api.h"

#include <QStackedLayout>

namespace {
KasaApp* etkin = nullptr;
}

KasaApp::KasaApp(QWidget* ebeveyn) : QMainWindow(ebeveyn) {
    etkin = this;
    setWindowTitle(QStringLiteral("Tormelan Kasa"));
    setMinimumSize(1024, 700);
    resize(1366, 820);
    m_merkez = new QWidget(this);
    m_yigin = new QStackedLayout(m_merkez);
    setCentralWidget(m_merkez);
    m_mesaj = new MesajCubugu(m_merkez);
    if (Api::token())
        push(new KasaEkran);
    else
        push(new GirisEkran);
}

KasaApp::~KasaApp() {
    if (etkin == this) etkin = nullptr;
}

KasaApp* KasaApp::ornek() {
    return etkin;
}

void KasaApp::push(QWidget* ekran) {
    m_yigin->addWidget(ekran);
    m_yigin->setCurrentWidget(ekran);
    m_mesaj->raise();
}

void KasaApp::pop() {
    if (m_yigin->count() > 1) kapat(m_yigin->widget(m_yigin->count() - 1));
}

void KasaApp::kapat(QWidget* ekran) {
    if (m_yigin->count() <= 1 || m_yigin->indexOf(ekran) < 0) return;
    m_yigin->removeWidget(ekran);
    ekran->hide();
    // Deferred: the screen is often closed from one of its own buttons.
    ekran->deleteLater();
    m_yigin->setCurrentIndex(m_yigin->count() - 1);
}

void KasaApp::replace(QWidget* ekran) {
    while (m_yigin->count() > 0) {
        QWidget* w = m_yigin->widget(0);
        m_yigin->removeWidget(w);
        w->hide();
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
