// Child windows of the main window's workspace: each opens at a size that
// can be read and lies within the workspace; the map window fills it.
#pragma once

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace nimb {

// Adds a window to the workspace at its preferred size (its size hint),
// cut to the workspace, and shows it. The window is freed when closed.
QMdiSubWindow* ShowChildWindow(QMdiArea* area, QWidget* window);

// Makes a child window fill the workspace and keeps it so while the
// workspace changes size, until the user gives it another size.
void FillWorkspace(QMdiArea* area, QMdiSubWindow* sub);

}  // namespace nimb
