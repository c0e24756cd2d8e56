#include "systems/ColonneSviluppate.h"
