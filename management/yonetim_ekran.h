#pragma once

#include <QWidget>

class YonetimEkran : public QWidget {
    Q_OBJECT
public:
    explicit YonetimEkran(QWidget* ebeveyn = nullptr);
};
