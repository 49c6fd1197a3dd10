// TGeral: list-view sorting, the character scrambler, colours and workstation queries.
#include "app/Geral.h"

#include "platform/core/Embaralhador.h"
#include "platform/net/EcoIcmp.h"
#include "platform/net/EstacaoDeTrabalho.h"
#include "platform/ui/Cores.h"
#include "platform/ui/OrdenacaoDeLista.h"

void TGeral::ListViewColumnClick(QTreeWidget* ListView, int Column) {
    if (ListView) qrv::ui::ordenaPelaColuna(*ListView, Column);
}

QString TGeral::EncryptSTR(const QString& InString, int StartKey, int MultKey, int AddKey) {
    return qrv::encryptStr(InString, StartKey, MultKey, AddKey);
}

QString TGeral::DecryptSTR(const QString& InString, int StartKey, int MultKey, int AddKey) {
    return qrv::decryptStr(InString, StartKey, MultKey, AddKey);
}

void TGeral::DesenhaGradiente(QPainter& Canvas, int Width, int Height, const QColor& CorInicial,
                              const QColor& CorFinal, bool Horizontal) {
    qrv::ui::desenhaGradiente(Canvas, Width, Height, CorInicial, CorFinal, Horizontal);
}

QColor TGeral::IncColor(const QColor& MyColor, double Factor) { return qrv::ui::incColor(MyColor, Factor); }

QString TGeral::GetNomeComputador() { return qrv::net::nomeNetBios(); }

QString TGeral::GetHostName() { return qrv::net::nomeDoHost(); }

QString TGeral::GetLocalIP() { return qrv::net::ipLocal(); }

bool TGeral::VerificaConexaoLocal(const QString& Servidor, int TimeOut) {
    const QByteArray dados = qrv::net::nomeDoHost().toUtf8() + QByteArray(255, ' ');
    return qrv::net::ecoIcmp(Servidor, dados, TimeOut);
}
