#include "editor/modules/Level3DEditorGUI.h"
