#pragma once
// TfrmAnexarArquivosViaFTP ("Anexar arquivos"): sends a list of local files to a folder of an FTP
// server, each under a time-stamped stored name (app/ChavesDeArmazenamento.h), with a progress bar
// per file. The opener fills FTPHost ("host" or "host:port"), FTPUserName, FTPPassword, FTPPasta and
// ArquivosDestino, shows it modally and reads ArquivosDestino: the stored names of the files sent.
// Result OK when at least one file was sent, Cancel when all failed.
#include "app/windows/ufrmSimples.h"

#include <QStringList>
#include <memory>

namespace Ui {
class TfrmAnexarArquivosViaFTP;
}
namespace qrv::net {
class FtpSession;
}
class QTreeWidgetItem;

class TfrmAnexarArquivosViaFTP : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmAnexarArquivosViaFTP(QWidget* parent = nullptr);
    ~TfrmAnexarArquivosViaFTP() override;

    QString FTPHost;
    QString FTPUserName;
    QString FTPPassword;
    QString FTPPasta;
    QStringList* ArquivosDestino = nullptr;  // the opener's list, not owned
    QTreeWidgetItem* ItemArquivo = nullptr;  // the item being sent
    qint64 ProgressoMax = 0;                 // size announced for the current transfer
    bool FTPEmProcesso = false;              // a sending run is under way

    // Adds the files to the list (what "Adicionar Arquivos" does with the files chosen).
    void AdicionaArquivos(const QStringList& caminhos);

    // Progress text and value (hundredths of a percent) of `feito` bytes out of `total` (0: unknown).
    static QString TextoDoProgresso(qint64 feito, qint64 total, int& centesimos);

    // Roles of the list's items on column 0: progress (0..10000) and the file's full path.
    static constexpr int kPapelProgresso = Qt::UserRole + 1;
    static constexpr int kPapelCaminho = Qt::UserRole + 2;

protected:
    void FormShow() override;
    // While files are being sent, closing asks first and stops the transfer.
    bool FormCloseQuery() override;

private:
    void btnAdicionarArquivosClick();
    void btnRemoverArquivosClick();
    void btnAnexarClick();
    void ConectaFTP();
    void DesconectaFTP();
    bool EnviaArquivoFTP(QTreeWidgetItem* item, const QString& caminho, QString& nomeArmazenado);
    void IdFTP1WorkBegin(qint64 total);
    bool IdFTP1Work(qint64 feito);
    void IdFTP1WorkEnd();
    void MostraProgresso(const QString& texto, int centesimos);
    void MostraStatus(const QString& texto);

    std::unique_ptr<Ui::TfrmAnexarArquivosViaFTP> ui;
    std::unique_ptr<qrv::net::FtpSession> IdFTP1;
    bool m_encerrar = false;  // the user closed the window during a run
};
