#pragma once

// The transient message bar under the screens: one message at a time, shown for 4
// seconds; green for success, red for refusals and errors, a dark neutral colour
// otherwise. It is a row of the window's layout, not an overlay: while shown it takes
// its height from the screen above it, so it never hides a control, and no screen
// opened or closed meanwhile can cover it. Assistive technology hears it as an alert. A long
// message is cut to a few lines (kisalt::paragraf).
#include <QFrame>
#include <QString>
#include <QTimer>

#include <optional>

class QLabel;

class MesajCubugu : public QFrame {
    Q_OBJECT
public:
    explicit MesajCubugu(QWidget* ebeveyn);

    void goster(const QString& metin, std::optional<quint32> renk = std::nullopt);
    QString metin() const;
    quint32 renk() const { return m_renk; }

    static constexpr int sureMs = 4000;

private:
    QLabel* m_etiket;
    QTimer m_zamanlayici;
    quint32 m_renk = 0;
};

// Shows a message on the window's bar (ignored when no window exists).
void mesaj(const QString& metin, std::optional<quint32> renk = std::nullopt);
