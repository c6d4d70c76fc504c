// Reaches into the engine core past the public header: the layer check must refuse it.
#include "engine/Engine.h"
