#include "editor/curvy/LevelEditorSpline.h"
