#pragma once
// The preview of a prepared report: modal, maximised, read-only. Page navigation, zoom, find,
// print and the export menu (PDF, PNG, JPEG, RTF, spreadsheet).
#include "platform/report/Export.h"
#include "platform/report/Prepared.h"
#include "platform/report/preview/Printing.h"

#include <QDialog>
#include <memory>
#include <optional>

class QAction;
namespace Ui { class TfrmPreview; }

namespace qrv::report {

class TfrmPreview : public QDialog {
    Q_OBJECT
public:
    // Without export settings the PDF and RTF are the plain exports and an existing file is asked about.
    // `formats` limits the export menu to those names (all while empty).
    explicit TfrmPreview(const PreparedReport& report, QWidget* parent = nullptr,
                         const std::optional<ExportSettings>& settings = std::nullopt, const QStringList& formats = {});
    ~TfrmPreview() override;

    // Told after each print or export that succeeded.
    void aoConcluirSaida(OutputDone f) { m_aoConcluirSaida = std::move(f); }

    // Shows the preview modally (through the system's dialogs), maximised.
    int executa();

    int paginaAtual() const { return m_pagina; }  // from 0
    double zoom() const { return m_zoom; }
    void mostraPagina(int pagina);

private:
    std::unique_ptr<Ui::TfrmPreview> ui;
    const PreparedReport& m_report;
    std::optional<ExportSettings> m_settings;
    OutputDone m_aoConcluirSaida;
    int m_pagina = 0;
    double m_zoom = 1.0;
    const PreparedItem* m_achado = nullptr;  // the text found last, highlighted
    int m_achadoPagina = -1;
    size_t m_achadoIndice = 0;

    void desenha();
    void aplicaZoom();
    void localiza();
    void exporta(const QString& tipo);
    void concluiu(Output saida);
    // Opens a file exported with the setting to open it afterwards; when no program opens it, says
    // where it was saved (the file chosen in the dialog stays there).
    void abreOuDizOnde(const QString& arquivo);
    QString escolheArquivo(const QString& filtro, const QString& sufixo, bool confirmaSobrescrever = true);
};

}  // namespace qrv::report
