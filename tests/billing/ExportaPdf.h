#pragma once
// The next report preview exported to PDF through its menu into `arquivo`: the preview and the file
// dialog are answered ahead.
#include "platform/report/preview/ufrmPreview.h"
#include "support/DialogosDeTeste.h"

#include <QAction>
#include <QFileDialog>

inline void ExportaPdfNaVisualizacao(DialogosDeTeste& dialogos, const QString& arquivo) {
    dialogos.aoAbrirModal([](QDialog& d) {
        dynamic_cast<qrv::report::TfrmPreview&>(d).findChild<QAction*>("actExportaPdf")->trigger();
        return QDialog::Accepted;
    });
    dialogos.aoAbrirModal([arquivo](QDialog& d) {
        dynamic_cast<QFileDialog&>(d).selectFile(arquivo);
        return QDialog::Accepted;
    });
}
