#pragma once

// The till's dialogs: a title, a content area of a fixed width, and action buttons at
// the bottom right. The content scrolls when it is taller than the screen leaves room
// for, so the title and the actions always stay on the screen. Centred over the window it
// belongs to; once open, the actions don't move (the dialog grows upward, never shrinks).
// Opened without a nested event loop and awaited with diyalogBekle.
#include "kit/renk.h"

#include <QDialog>

#include <QCoroTask>

#include <functional>

class QComboBox;
class QHBoxLayout;
class QKeyEvent;
class QLineEdit;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

class Diyalog : public QDialog {
    Q_OBJECT
public:
    Diyalog(const QString& baslik, int genislik, QWidget* ebeveyn);

    QVBoxLayout* icerik() const { return m_icerik; }
    // Replaces the content (a redraw); the old widgets are deleted.
    void icerigiTemizle();
    // A flat text action ("Iptal", "Kapat") or a filled one in the given colour.
    QPushButton* metinEylemi(const QString& metin, quint32 renk = renk::birincil);
    // The first filled action is the dialog's main action unless another is named.
    QPushButton* doluEylem(const QString& metin, quint32 renk);
    void eylemEkle(QWidget* w);

    // A text field added to the content: its label is its hint and its accessible name; with
    // `ustEtiket` the label also stands above it (a filled field hides its hint).
    QLineEdit* alanEkle(const QString& etiket, const QString& metin = {}, bool ustEtiket = false);
    // A drop-down added to the content with its label above it (also its accessible name),
    // showing entry `secili` (-1: none).
    QComboBox* secimEkle(const QString& etiket, const QStringList& girdiler, int secili);
    QScrollArea* kaydirma() const { return m_kaydirma; }

    // The keyboard: Enter confirms the main action from anywhere in the dialog (but from a
    // focused button, which Enter presses), Escape cancels as "Iptal" does.
    void anaEylem(QPushButton* dugme);
    QPushButton* anaEylem() const { return m_anaEylem; }
    // For dialogs whose description says Enter must not confirm them.
    void enterIleOnaylanmaz();

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void keyPressEvent(QKeyEvent* olay) override;
    void resizeEvent(QResizeEvent* olay) override;
    void showEvent(QShowEvent* olay) override;
    void hideEvent(QHideEvent* olay) override;

private:
    // The scrolling content takes the height it needs, up to what the screen leaves.
    void _yukseklikAyarla();
    // Moves the dialog back inside the screen when it grew past an edge.
    void _ekrandaTut();
    // Centred over its window, as tall as its content or the screen allows.
    void _ilkYerlesim();
    QRect _ekran() const;
    int _cerceve() const;
    // Choice chips (checkable buttons) leave Enter to the main action; Space chooses them.
    void _secimDugmeleri();

    QLabel* m_baslik;
    QScrollArea* m_kaydirma;
    QWidget* m_icerikKutusu;
    QWidget* m_sayfa = nullptr;
    QVBoxLayout* m_icerik = nullptr;
    QHBoxLayout* m_eylemler;
    QPushButton* m_anaEylem = nullptr;
    bool m_enterOnaylar = true;
    bool m_yerlesti = false;  // sized and placed for its first showing
};

// Enter in the field runs its own action (a lookup) and doesn't reach the dialog's main action.
void enterIle(QWidget* alan, std::function<void()> eylem);

// Opens the dialog (window-modal, no nested event loop) and waits until it closes.
// Gives the result code; Rejected when the dialog was destroyed first.
QCoro::Task<int> diyalogBekle(QDialog* diyalog);
