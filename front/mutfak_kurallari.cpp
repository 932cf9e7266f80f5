#include "front/mutfak_kurallari.h"
