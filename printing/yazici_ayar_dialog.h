#pragma once

// The till's printer settings: the queue that receives every receipt, the paper
// width, and the two automatic prints. Works on a copy until "Kaydet".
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

    const QStringList& yazicilar() const { return m_yazicilar; }
    const std::optional<QString>& secilen() const { return m_secilen; }
    int genislik() const { return m_genislik; }

private:
    void _ciz();

    QStringList m_yazicilar;
    std::optional<QString> m_secilen;
    int m_genislik;
    bool m_otoMutfak, m_otoMusteri;

    QComboBox* m_liste;
    QRadioButton* m_58;
    QRadioButton* m_80;
    Anahtar* m_mutfak;
    Anahtar* m_musteri;
    QPushButton* m_test;
};
