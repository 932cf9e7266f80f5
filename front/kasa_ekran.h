#pragma once

// The floor: every table as a coloured tile grouped by region, the selected
// table's bill beside them, and the till's top-bar actions.
#include "front/klavye_kurallari.h"
#include "service/json.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class AdisyonPanel;
class KaroAlani;
class UstBar;

class KasaEkran : public QWidget {
    Q_OBJECT
public:
    explicit KasaEkran(QWidget* ebeveyn = nullptr);

    // The waiter-call poll interval; tests shorten it, the till keeps 8 seconds.
    static inline std::chrono::milliseconds cagriAraligi{8000};
    // Whether this run of the till has said that automatic printing has no printer to go to.
    static inline bool yaziciNotuVerildi = false;
    // The call loop's present pause: the interval, or longer while the service can't be reached.
    std::chrono::milliseconds cagriBeklemesi() const { return m_cagriBeklemesi; }

    QCoro::Task<> _yukle();
    // What a completed reload does: store both lists, leave the loading state, redraw.
    void _yuklendi(Json masalar, Json cagrilar);
    QCoro::Task<> _masaSec(Json masa);
    static quint32 _masaRenk(const Json& masa);
    void _yaziciAyar();
    QCoro::Task<> _cagriDongu();
    // What a poll brought: the tables and calls as they are now, shown without a loading state.
    // Tiles whose table changed are updated in place; the scroll, the selection, the keyboard's
    // cursor and the open panel stay. When the selected table changed (another till ordered,
    // took money, moved or merged) its bill is fetched again and the panel shows it.
    void _tazele(Json masalar, Json cagrilar);
    void _cagriGoster();
    QCoro::Task<> _surumKontrol();

    // The bill panel's inputs: reload the floor and the bill; reload and deselect.
    QCoro::Task<> _onYenile();
    void _onKapat();

    const Json& masalar() const { return m_masalar; }
    const Json& cagrilar() const { return m_cagrilar; }
    const std::optional<Json>& secim() const { return m_secim; }
    bool yukleniyor() const { return m_yukleniyor; }
    // The bill panel now on screen, or nullptr.
    AdisyonPanel* panel() const { return m_panel; }

    // The keyboard: arrow keys move a cursor across the tiles, Enter opens its table's bill.
    void _imleciTasi(klavye::Yon yon);
    // The table the tile at this place stands for.
    std::optional<qint64> _karodakiMasa(int sira) const;
    void _imleciAc();
    // The table under the keyboard's cursor, if any.
    std::optional<qint64> imlec() const { return m_imlec; }

protected:
    void showEvent(QShowEvent* olay) override;

private:
    void _ciz();
    void _masalariCiz();
    void _sagSutunuCiz();
    void _paneliKaldir();
    void _imleciCiz();
    // The service refused the session: log out here and go back to the login screen.
    void _oturumBitti(const QString& hata);
    QCoro::Task<> _cagriOnayla(qint64 id, QPointer<QDialog> diyalog);
    QCoro::Task<> _secimiTazele(qint64 id);
    // The selection's bill becomes this answer; the panel's note follows (see kat::tasinmaNotu).
    void _secimAdisyonu(Json cevap);

    UstBar* m_ustBar;
    QPushButton* m_cagriRozeti;
    QToolButton* m_mutfak;
    QStackedWidget* m_govde;
    QScrollArea* m_masaAlani;
    // Stays in the scroll area for the screen's life; each tile layout is built inside it, so
    // no tile is ever reparented (a reparent restyles every tile under the style sheet).
    KaroAlani* m_masaIcerik;
    QWidget* m_sagSutun;
    QVBoxLayout* m_sagDuzen;
    QWidget* m_sagIcerik = nullptr;  // "Bir masa secin" while nothing is selected
    AdisyonPanel* m_panel = nullptr;
    // Where the last panel's list stood, for the next panel of the same table.
    std::optional<std::pair<qint64, int>> m_panelYeri;

    Json m_masalar = Json::array();
    Json m_cagrilar = Json::array();
    bool m_yukleniyor = true;
    // A load failed for want of an answer: the next answer of the service starts another.
    bool m_yuklemeBekliyor = false;
    bool m_kasaYetkisiYok = false;
    bool m_oturumBitti = false;
    // The management hub was opened from here: the floor loads again when it is shown next.
    bool m_yonetimdeydi = false;
    std::optional<Json> m_secim;
    // Said in the selected table's panel while its bill is empty: where the bill it showed went.
    QString m_secimNotu;
    // What the tiles were last drawn from: they are rebuilt only when it changes.
    std::optional<qint64> m_cizilenSecim;
    bool m_masalarKirli = true;
    // The regions and table ids the tiles were laid out for. A reload with the same
    // layout (the usual case) updates the tiles in place instead of making them anew.
    std::vector<std::pair<QString, std::vector<qint64>>> m_cizilenYapi;

    std::chrono::milliseconds m_cagriBeklemesi = cagriAraligi;
    // The keyboard's cursor: a table id; drawn only once an arrow key has moved it.
    std::optional<qint64> m_imlec;
    bool m_imlecGorunur = false;
};
