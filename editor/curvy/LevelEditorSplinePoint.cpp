#include "editor/curvy/LevelEditorSplinePoint.h"
