#pragma once

// The till's printer settings: the queue that receives every receipt (or the printer on the
// screen), the paper width, the two automatic prints, the cash drawer and the Turkish code
// page. Works on a copy until "Kaydet".
#include "kit/diyalog.h"

#include <QStringList>

#include <QCoroTask>

#include <optional>

class Anahtar;
class QComboBox;
class QPushButton;
class QRadioButton;

class YaziciAyarDialog : public Diyalog {
    Q_OBJECT
public:
    explicit YaziciAyarDialog(QWidget* ebeveyn);

    QCoro::Task<> _yaziciYukle();
    QByteArray _testFis() const;
    QCoro::Task<> _kaydet();
    QCoro::Task<> _testYazdir();
    // Sends the drawer pulse alone to the chosen printer.
    QCoro::Task<> _cekmeceAc();

    const QStringList& yazicilar() const { return m_yazicilar; }
    const std::optional<QString>& secilen() const { return m_secilen; }
    int genislik() const { return m_genislik; }

private:
    void _ciz();
    // The drop-down's entries: the spooler's queues, then the printer on the screen.
    QStringList _secenekler() const;

    QStringList m_yazicilar;
    std::optional<QString> m_secilen;
    int m_genislik;
    bool m_otoMutfak, m_otoMusteri;
    bool m_cekmece, m_turkce;

    QComboBox* m_liste;
    QRadioButton* m_58;
    QRadioButton* m_80;
    Anahtar* m_mutfak;
    Anahtar* m_musteri;
    Anahtar* m_cekmeceAnahtari;
    Anahtar* m_turkceAnahtari;
    QPushButton* m_test;
    QPushButton* m_cekmeceDugmesi;
};
