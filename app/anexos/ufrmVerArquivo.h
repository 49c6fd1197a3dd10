#pragma once
// TfrmVerArquivo ("Visualizar Arquivos"): the files registered for a contract in qrvArquivoContrato
// (published on the group's web server or at a full https address). The user picks one and views
// it: a picture in a graphics view with zoom (10% to 1000%) and rotation, a PDF file page by page
// (Qt Pdf). Abre creates it for a contract, shows it as a normal window and lets it free itself on
// close.
#include "app/anexos/PaginaDoArquivo.h"
#include "app/windows/ufrmSimples.h"

#include <memory>

namespace Ui {
class TfrmVerArquivo;
}
class QGraphicsPixmapItem;
class QGraphicsScene;
class QPdfDocument;
class QPdfView;

class TfrmVerArquivo : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmVerArquivo(QWidget* parent = nullptr);
    ~TfrmVerArquivo() override;

    // What the opener does: a new window for the contract, listed and shown, freed when closed.
    static TfrmVerArquivo* Abre(int idContrato);

    int idContrato = 0;
    // Fills the file list for idContrato; the first file ends up selected.
    void MontaArquivos();

    // A picture is shown (zoom and rotation apply) rather than a file opened directly.
    bool Visivel() const { return m_visivel; }
    int ZoomAtual() const { return m_zoom.ZoomAtual; }
    const qrv::anexos::TRotacaoDaPagina& Rotacao() const { return m_rotacao; }
    QPdfDocument* DocumentoPdf() const { return m_pdf; }

protected:
    void FormShow() override;

private:
    // The address of the selected file; throws with the reason when it may not be fetched.
    QString EnderecoSelecionado() const;
    // "Visualiza" (padrao false) and the standard view without rotation (padrao true).
    void Visualiza(bool padrao);
    // Fetches and shows the file: as a PDF, or as a picture.
    void MostraArquivo(const QString& endereco, bool comoPdf);
    void MostraMensagem(const QString& texto);
    // What a finished load does: zoom back to 100%, applied when a picture is shown.
    void DocumentoCarregado();
    void AplicaTransformacao();
    void HabilitaBotoes(bool rotacao);

    void btnVisualizaClick();
    void btnPadraoClick();
    void btnMaisClick();
    void btnMenosClick();
    void btnRedefinirClick();
    void Gira(bool paraDireita);

    std::unique_ptr<Ui::TfrmVerArquivo> ui;
    QGraphicsScene* m_cena = nullptr;
    QGraphicsPixmapItem* m_figura = nullptr;
    QPdfDocument* m_pdf = nullptr;
    QPdfView* m_pdfView = nullptr;
    qrv::anexos::TZoomDaPagina m_zoom;
    qrv::anexos::TRotacaoDaPagina m_rotacao;
    bool m_visivel = false;
    bool m_comRotacao = false;
};
