#include "systems/Condizioni.h"
