#pragma once

// The kitchen display: the lines the kitchen still has to prepare as cards, a
// silent refresh every few seconds, late lines marked, and "Basla" / "Hazir".
#include "service/json.h"

#include <QWidget>

#include <QCoroTask>

#include <QElapsedTimer>

#include <chrono>
#include <set>
#include <string>
#include <vector>

class MutfakKarti;
class QScrollArea;
class QStackedWidget;

class MutfakEkran : public QWidget {
    Q_OBJECT
public:
    explicit MutfakEkran(QWidget* ebeveyn = nullptr);

    // Pause between two silent reloads; only tests and benchmarks shorten it.
    static inline std::chrono::milliseconds yenilemeAraligi{5000};
    // After the cards moved (a line left, the grid was resized) taps on them are ignored this
    // long: a tap aimed before the move must not land on the card that took the place.
    static inline std::chrono::milliseconds dokunmaKorumasi{500};
    // The refresh loop's present pause: the interval, or longer while the service can't be reached.
    std::chrono::milliseconds yenilemeBeklemesi() const { return m_yenilemeBeklemesi; }

    QCoro::Task<> _yukle(bool sessiz = false);
    QCoro::Task<> _otomatik();
    QCoro::Task<> _durum(qint64 id, QString durum);
    static quint32 _renk(const QString& durum);

    // What an arrived list does to the screen: store it, end both loading states, redraw.
    // Public so the benchmark can time the redraw apart from the request.
    void _goster(Json kalemler);

    const Json& kalemler() const { return m_kalemler; }
    bool yukleniyor() const { return m_yukleniyor; }
    bool ilkYukleme() const { return m_ilkYukleme; }
    // Whether taps on the cards are being ignored because the cards just moved.
    bool korumada() const;

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void paintEvent(QPaintEvent* olay) override;

private:
    void _kapat();
    void _ciz();
    void _kartlariCiz();
    void _kartlariDiz();
    void _gorunenleriYap();
    int _izgaraGenisligi(int adet) const;
    MutfakKarti* _kartYap();
    // Enables or disables a line's buttons while its report is under way.
    void _bekleyeniGoster(qint64 id);

    QStackedWidget* m_govde;
    QScrollArea* m_kaydirma;
    QWidget* m_izgara;

    Json m_kalemler = Json::array();
    bool m_yukleniyor = true;
    bool m_ilkYukleme = true;
    // Closed by its own actions: the refresh loop stops at once, before the screen is gone.
    bool m_kapandi = false;
    std::chrono::milliseconds m_yenilemeBeklemesi = yenilemeAraligi;

    // The cards of the grid, in list order: the key that matches a card to its line (the
    // id), the line it shows, and the card. A reload keeps each line's card. Cards are
    // made only as they come into view (nullptr until then), so a long list stays cheap.
    struct CizilenKart {
        std::string anahtar;
        std::string kalem;
        MutfakKarti* kart = nullptr;
    };
    void _kartiBirak(CizilenKart& k);
    std::vector<CizilenKart> m_kartlar;
    // Cards let go by this redraw, hidden: the lines that scroll into view take them before new
    // ones are made, and what is left is freed once the view is filled.
    std::vector<MutfakKarti*> m_bosKartlar;
    int m_izgaraEni = 0;
    bool m_ciziliyor = false;
    bool m_yeniden = false;
    // The card width the cards were made for; their type grows with it.
    int m_kartEni = 0;
    // When the cards last moved, and the lines whose report is under way.
    QElapsedTimer m_kayma;
    std::set<qint64> m_bekleyenler;
};
