#pragma once

#include <QObject>

class QWidget;

// Start-up measurement: quits the program once the window's first frame has been
// painted (the bench compares that moment against a bare Qt window).
void ilkKaredeCik(QWidget* pencere);
