#include "snake/Baby.h"
