#pragma once

// Whether the service answers, as the last finished request saw it. Every request reports to
// it; the floor shows it, and the polling loops slow down while the service can't be reached
// and go back to their pace as soon as it answers again. Nothing is ever sent again from here.
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <chrono>

class Baglanti : public QObject {
    Q_OBJECT
public:
    static Baglanti& ornek();

    // True until an exchange fails for transport reasons (no connection, TLS, a dropped
    // answer); true again once any answer arrives, whatever its status or body.
    bool ulasilabilir() const { return m_ulasilabilir; }
    // The transport's report of one finished exchange.
    void bildir(bool cevapGeldi);
    // Tests: back to reachable, as at the start of the program.
    void _sifirla() { m_ulasilabilir = true; }

    // The service refused the session the till holds: an answer with HTTP status 401 to a request
    // that carried the token (a session of another service, an expired or revoked one).
    void oturumReddi(const QString& hata) { Q_EMIT oturumReddedildi(hata); }

Q_SIGNALS:
    void degisti(bool ulasilabilir);
    // The floor takes the till back to the login screen with the service's words.
    void oturumReddedildi(const QString& hata);

private:
    Baglanti() = default;
    bool m_ulasilabilir = true;
};

namespace baglanti {

// The longest pause of a polling loop while the service stays unreachable; tests shorten it.
inline std::chrono::milliseconds azamiAralik{60000};

// The pause before a loop's next poll: its own interval while the service answers, doubled
// for every poll in a row that found it unreachable, but never past the ceiling (a loop
// slower than the ceiling keeps its own interval).
std::chrono::milliseconds yoklamaAraligi(std::chrono::milliseconds aralik, int ardisikKesinti,
                                         std::chrono::milliseconds azami = azamiAralik);

// Waits the pause; a longer pause than the loop's own interval is cut back to that interval
// from the moment the service answers again. False when the context object went away first.
QCoro::Task<bool> bekle(QObject* baglam, std::chrono::milliseconds sure, std::chrono::milliseconds aralik);

}  // namespace baglanti
