#pragma once
// The message boxes of every window, captioned with the application title. They go through the
// dialog service (platform/ui/Dialogos.h), so a test answers them ahead of time. Free functions under
// TGeral's names: a file that only shows messages includes this header, not app/Geral.h.
#include "platform/ui/Dialogos.h"

#include <QString>

// OK box with an error or information icon. Returns mrOk.
int MSG_OK(const QString& Texto, bool IconeDeErro = false);
// Yes/No question: mrYes or mrNo. Yes is the default, No for a destructive question (delete,
// discard: PadraoNao), so that Enter never destroys.
int MSG_SIM_NAO(const QString& Texto, bool PadraoNao = false);
// OK/Cancel question (OK the default): mrOk or mrCancel.
int MSG_OK_CANCELAR(const QString& Texto);
// The application title: the caption of every message box and the start of "Aplicacao" on reports.
QString TituloDaAplicacao();
