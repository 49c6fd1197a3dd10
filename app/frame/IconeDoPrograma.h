#pragma once
// The program's own icon, drawn rather than shipped: the program's teal with a white "Q". Every window
// takes it from the application (title bars, MDI windows, the task bar), so none shows the toolkit's.
#include <QIcon>

namespace qrv::app {

QIcon IconeDoPrograma();

}  // namespace qrv::app
