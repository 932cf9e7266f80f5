#pragma once

// "Sadakat Programi": the loyalty programme's two schemes, points and stamps, each with its
// switch and its fields (shown only while it is on), and "Kaydet".
#include "kit/yonetim_sayfasi.h"
#include "management/sadakat_kurallari.h"

class Anahtar;
class QLineEdit;
class QPushButton;

class SadakatYonetim : public YonetimSayfasi {
    Q_OBJECT
public:
    explicit SadakatYonetim(QWidget* ebeveyn = nullptr);

    QCoro::Task<> _yukle() override;
    QCoro::Task<> _kaydet();

    // What the switches and fields hold now.
    sadakat::Alanlar alanlar() const;

private:
    void _doldur(const sadakat::Alanlar& a);

    Anahtar* m_puan;
    Anahtar* m_damga;
    QWidget* m_puanAlanlari;
    QWidget* m_damgaAlanlari;
    QLineEdit* m_puanOran;
    QLineEdit* m_puanDeger;
    QLineEdit* m_damgaHedef;
    QLineEdit* m_damgaOdul;
    QPushButton* m_kaydet;
};
