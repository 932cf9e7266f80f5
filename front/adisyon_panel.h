#pragma once

// The selected table's bill beside the floor: its lines and total, and the till's
// actions for the table (order, print, payment, split, move or merge, close). It
// keeps no state of its own: everything is drawn from its inputs.
#include "service/json.h"
#include "settlement/adisyon_baglami.h"

#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class OdemeDiyalogu;
class QLabel;
class QPushButton;
class SatirListesi;
class QVBoxLayout;

class AdisyonPanel : public QWidget {
    Q_OBJECT
public:
    using Yenile = std::function<QCoro::Task<>()>;
    using Kapat = std::function<void()>;

    AdisyonPanel(Json masa, Yenile onYenile, Kapat onKapat, QWidget* ebeveyn = nullptr);

    // New inputs for the same panel (the host redrew).
    void guncelle(Json masa);
    // What the host tells under "Henuz siparis yok" while the bill has no lines: why the bill shown
    // before is gone (another till moved it); empty for nothing.
    void notAyarla(const QString& metin);
    const QString& notMetni() const { return m_notMetni; }
    const Json& masa() const { return m_masa; }
    // Whether the host still shows this panel; operations end silently once it doesn't.
    bool ekranda() const { return !m_kaldirildi; }
    // The host takes the panel off the screen (it is deleted shortly after).
    void kaldir();
    // Where the list of lines is scrolled to; a host that replaces the panel of the same table
    // hands the place to the new one, which takes it as soon as its lines are laid out.
    int kaydirmaYeri() const;
    void kaydirmaYeriAyarla(int yer);

    // Values derived from the inputs on every redraw.
    const Json& adisyon() const;
    const Json& kalemler() const;
    double toplam() const;

    QCoro::Task<> _adisyonYazdir(Json kalemler, double toplam);
    QCoro::Task<> _mutfakYazdir(Json kalemler);
    void _yaziciYok();
    QCoro::Task<> _siparis();
    QCoro::Task<> _odemeDialog(Json adisyonId, Json kalemler);
    QCoro::Task<> _bolDialog(qint64 adisyonId, Json odenmemisler, double araToplam);
    QCoro::Task<> _urunBol(qint64 adisyonId, Json kalemler);
    QCoro::Task<> _esitBol(qint64 adisyonId, Json odenmemisler, double araToplam);
    QCoro::Task<> _masaTasi();

    // The panel of this table that the column now shows, or nullptr (after a reload the
    // column holds a new panel).
    static AdisyonPanel* ekrandaki(QWidget* sutun, qint64 masaId);
    // What a settlement dialog over this panel knows and may do.
    AdisyonBaglami _baglam();

    Yenile onYenile() const { return m_onYenile; }
    Kapat onKapat() const { return m_onKapat; }

private:
    void _kur();
    void _ciz();
    QCoro::Task<> _masaIslem(QString islem, qint64 hedefId, std::optional<Json> hedefAdisyon);

    Json m_masa;
    Yenile m_onYenile;
    Kapat m_onKapat;
    bool m_kaldirildi = false;
    // The lines the list was last drawn from: unchanged lines are not drawn again.
    Json m_cizilenKalemler;
    std::optional<int> m_bekleyenYer;
    // The payment dialog being opened or open.
    bool m_odemeAciliyor = false;
    QPointer<OdemeDiyalogu> m_odemeDiyalogu;

    QLabel* m_baslik = nullptr;
    QString m_notMetni;
    QWidget* m_bosAlan = nullptr;
    QLabel* m_bos = nullptr;
    QLabel* m_not = nullptr;
    SatirListesi* m_liste = nullptr;
    QWidget* m_yazdirSatiri = nullptr;
    QLabel* m_toplam = nullptr;
    QLabel* m_toplamAdi = nullptr;
    QLabel* m_odenen = nullptr;
    QPushButton* m_odeme = nullptr;
};
