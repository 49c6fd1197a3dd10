#pragma once
// TfrmVerArquivosNaNuvem ("Visualizar Arquivos na Nuvem"): shows stored files (or files at web
// addresses) as thumbnails and the selected one beside them: pictures with zoom steps, fit modes and
// rotation, PDF files page by page (Qt Pdf), anything else as not available for preview; it saves
// the selected file to a local file. "Incluir arquivo" and "Excluir arquivo" stay hidden unless the
// opener shows them (MostraInclusaoEExclusao).
//
// The opener sets the storage fields and fills ListaDeArquivos before showing the window modally; at
// the first activation every file is read into memory, one after another.
#include "app/anexos/ArquivoNaNuvem.h"
#include "app/windows/ufrmSimples.h"

#include <QList>
#include <memory>

namespace Ui {
class TfrmVerArquivosNaNuvem;
}
class QListWidgetItem;
class QMenu;
class QPdfDocument;
class QPdfView;

namespace qrv::anexos {

// One entry to show: the folder + stored name (or a web address), and optionally its record already
// carrying nmArquivo and nmArquivoNaNuvem.
struct TEntradaDeArquivo {
    QString texto;
    std::shared_ptr<TArquivoNaNuvem> arquivo;
};

}  // namespace qrv::anexos

class TfrmVerArquivosNaNuvem : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmVerArquivosNaNuvem(QWidget* parent = nullptr);
    ~TfrmVerArquivosNaNuvem() override;

    // Storage account, region and endpoints; empty values take the program's storage settings.
    QString AccountName;
    QString AccountKey;
    QString AWSRegion;
    QString AWSStorageEndpoint;
    QString AWSTableEndpoint;  // accepted from openers; the S3 protocol has no table service
    QString BucketName;
    QString Pasta;  // folder prefix of the stored names; "/" is appended at the first activation
    QList<qrv::anexos::TEntradaDeArquivo> ListaDeArquivos;
    TZoom Zoom = TZoom::zn100;

    // Loads and lists every entry of ListaDeArquivos.
    void ExibeArquivosDaLista();
    // Uploads a local file under Pasta + "yyyyMMdd-hhmmss - " + its safe name; gives the key back.
    bool EnviarArquivoParaANuvem(const QString& nmArquivoLocal, QString& nmArquivoNaNuvem);
    // Deletes the object of that key (no prefix added).
    bool RemoverArquivoDaNuvem(const QString& nmArquivoNaNuvem);
    // Reads the object of that key and writes it to the local file, creating its folder.
    bool BaixarArquivoDaNuvem(const QString& nmArquivoNaNuvem, const QString& nmArquivoLocal);

    void MostraInclusaoEExclusao(bool mostrar);
    // True once the first activation has listed the files.
    bool Carregado() const { return m_ativado; }
    QPdfDocument* DocumentoPdf() const { return m_pdf; }

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void FormActivate();
    void LiberaArquivosDaLista();
    QByteArray BaixarArquivoDaUrlParaMemoria(const QString& endereco);
    QByteArray BaixarArquivoDaNuvemParaMemoria(const QString& nmArquivoNaNuvem);
    // The whole content of a record, fetched again when it is not held; throws with the reason.
    QByteArray ConteudoCompleto(TArquivoNaNuvem& arquivo);
    void AplicaZoom(TZoom z);
    void MostraFigura(const QImage& figura);
    TArquivoNaNuvem* Selecionado() const;
    QListWidgetItem* AdicionaItem(TArquivoNaNuvem& arquivo);
    void MostraPagina(QWidget* pagina);

    void lsvImagensSelectItem();
    void btnDownloadClick();
    void btnIncluirArquivoClick();
    void btnExcluirArquivoClick();
    void Gira(bool paraDireita);
    void btnZoomClick();
    void btnDiminuirZoomClick();
    void btnAumentarZoomClick();

    std::unique_ptr<Ui::TfrmVerArquivosNaNuvem> ui;
    QPdfView* m_pdfView = nullptr;
    QPdfDocument* m_pdf = nullptr;
    QMenu* popZoom = nullptr;
    QImage m_exibida;  // the picture on display, after its rotations
    bool m_ativado = false;
};
