/*
 * The management page for the public QR menu's settings: a YonetimSayfasi whose `_yukle` override
 * loads the page, with `_kaydet`, `_logoSec` and `_kapakSec` as coroutine tasks. It keeps four
 * pieces of state: the busy flag, the stored logo and cover paths, and the selected theme key.
 * These are exposed with the two picture boxes through read-only accessors. Theme buttons live in
 * one QButtonGroup inside `m_temaAlani`, and `_ayar` hands the page's values back as a
 * `menuayar::Ayar`.
 */
#pragma once

// "Menu Ayarlari": how the public QR menu looks and what contact details it shows. Texts and
// the theme are sent together by "Kaydet"; the logo and the cover are uploaded at once.
#include "kit/yonetim_sayfasi.h"
#include "management/menu_ayar_kurallari.h"

#include <optional>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class ResimOnbellegi;
class ServisResmi;
class Yukleniyor;

class MenuAyarEkran : public YonetimSayfasi {
    Q_OBJECT
public:
    explicit MenuAyarEkran(QWidget* ebeveyn = nullptr);

    QCoro::Task<> _yukle() override;
    QCoro::Task<> _kaydet();
    QCoro::Task<> _logoSec();
    QCoro::Task<> _kapakSec();

    bool mesgul() const { return m_mesgul; }
    const QString& tema() const { return m_tema; }
    const std::optional<QString>& logo() const { return m_logo; }
    const std::optional<QString>& kapak() const { return m_kapak; }
    ServisResmi* logoKutusu() const { return m_logoKutusu; }
    ServisResmi* kapakKutusu() const { return m_kapakKutusu; }

private:
    // `_logoSec` and `_kapakSec` share this single task, told apart only by `logoMu`.
    QCoro::Task<> _resimSec(bool logoMu);
    void _temalariCiz(const std::vector<menuayar::Tema>& temalar);
    void _temaSec(const QString& anahtar);
    void _mesgulAyarla(bool mesgul);
    menuayar::Ayar _ayar() const;

    bool m_mesgul = false;
    // Empty while no picture path is known, matching the optional paths of `menuayar::Ayar`.
    std::optional<QString> m_logo;
    std::optional<QString> m_kapak;
    // Starts at the same default key as `menuayar::Ayar::tema`, so before any load the page and an
    // empty answer agree on the theme.
    QString m_tema = QString::fromLatin1(menuayar::varsayilanTema);

    ResimOnbellegi* m_resimler;
    ServisResmi* m_logoKutusu;
    ServisResmi* m_kapakKutusu;
    QPushButton* m_logoDugmesi;
    QPushButton* m_kapakDugmesi;
    QLineEdit* m_baslik;
    QPlainTextEdit* m_aciklama;
    QWidget* m_temaAlani;
    QButtonGroup* m_temaGrubu;
    QPlainTextEdit* m_adres;
    QLineEdit* m_telefon;
    QLineEdit* m_instagram;
    QLineEdit* m_harita;
    QPushButton* m_kaydet;
    Yukleniyor* m_kaydetBekleme;
};
