#pragma once
// The preview of a report: modal, maximised, read-only. Page navigation, zoom, find, print and the
// export menu (PDF, PNG, JPEG, RTF, spreadsheet).
// The pages come from a page source: the preview shows the first as soon as it is laid out and asks
// for the others as the clerk goes to them, so a long report never waits for its last page nor
// holds them all. The page count ("de N") shows once the pages are counted: at once for a short
// report, otherwise while the clerk reads, a little at a time ("de ?" until then). Long work (going
// to a far page, finding, printing, exporting) shows its progress after a second, with "Cancelar";
// the window keeps answering meanwhile, its other controls locked.
#include "platform/report/Export.h"
#include "platform/report/PageSource.h"
#include "platform/report/Prepared.h"
#include "platform/report/preview/Printing.h"

#include <QDialog>
#include <QElapsedTimer>
#include <memory>
#include <optional>

class QAction;
class QTimer;
namespace Ui { class TfrmPreview; }

namespace qrv::report {

class TfrmPreview : public QDialog {
    Q_OBJECT
public:
    // Without export settings the PDF and RTF are the plain exports and an existing file is asked about.
    // `formats` limits the export menu to those names (all while empty). The first page is laid out
    // here (ReportError passes through).
    explicit TfrmPreview(std::shared_ptr<PageSource> paginas, QWidget* parent = nullptr,
                         const std::optional<ExportSettings>& settings = std::nullopt, const QStringList& formats = {});
    // The pages of a prepared report, which must outlive the preview.
    explicit TfrmPreview(const PreparedReport& report, QWidget* parent = nullptr,
                         const std::optional<ExportSettings>& settings = std::nullopt, const QStringList& formats = {});
    ~TfrmPreview() override;

    // Told after each print or export that succeeded.
    void aoConcluirSaida(OutputDone f) { m_aoConcluirSaida = std::move(f); }

    // Shows the preview modally (through the system's dialogs), maximised.
    int executa();

    int paginaAtual() const { return m_pagina; }  // from 0
    const PreparedPage* paginaMostrada() const { return m_mostrada.get(); }
    double zoom() const { return m_zoom; }
    void mostraPagina(int pagina);
    // Whether long work is under way (the controls but "Cancelar" locked).
    bool ocupada() const { return m_ocupada; }

    // A report of up to this many pages is counted before the preview shows.
    static constexpr int kPaginasContadasAoAbrir = 100;

protected:
    // Esc and the close box stop long work under way instead of closing the window.
    void reject() override;

private:
    std::unique_ptr<Ui::TfrmPreview> ui;
    std::shared_ptr<PageSource> m_paginas;
    std::optional<ExportSettings> m_settings;
    OutputDone m_aoConcluirSaida;
    int m_pagina = 0;
    std::shared_ptr<const PreparedPage> m_mostrada;  // the page shown
    double m_zoom = 1.0;
    // The text found last, highlighted; its page is held while it is.
    std::shared_ptr<const PreparedPage> m_paginaAchada;
    const PreparedItem* m_achado = nullptr;
    int m_achadoPagina = -1;
    size_t m_achadoIndice = 0;

    // Counting the pages while the clerk reads.
    QTimer* m_contagem = nullptr;
    QElapsedTimer m_contandoDesde;
    int m_contadas = 0;
    // Long work.
    bool m_ocupada = false;
    bool m_cancelar = false;
    QElapsedTimer m_trabalhoDesde;
    qint64 m_ultimosEventos = -1;

    void desenha();
    void aplicaZoom();
    void localiza();
    void exporta(const QString& tipo);
    void imprime();
    void concluiu(Output saida);
    // Opens a file exported with the setting to open it afterwards; when no program opens it, says
    // where it was saved (the file chosen in the dialog stays there).
    void abreOuDizOnde(const QString& arquivo);
    QString escolheArquivo(const QString& filtro, const QString& sufixo, bool confirmaSobrescrever = true);

    // Runs long work, handing it the progress to tell; false when the clerk cancelled it or it failed
    // (the failure said in a message).
    bool trabalha(const QString& texto, const std::function<void(const Progress&)>& trabalho);
    void mostraProgresso(const QString& texto, int feitos, int total);
    void escondeProgresso();
    void travaControles(bool travados);
    // The navigation buttons as the page shown and the count allow (all locked during long work).
    void atualizaBotoes();
    // A step of counting the pages; the count and the buttons follow once it is known.
    void contaPaginas();
    void mostraContagem();
    bool haProxima() const;
};

}  // namespace qrv::report
