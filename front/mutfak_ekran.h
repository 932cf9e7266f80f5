#pragma once

#include <QWidget>

class MutfakEkran : public QWidget {
    Q_OBJECT
public:
    explicit MutfakEkran(QWidget* ebeveyn = nullptr);
};
