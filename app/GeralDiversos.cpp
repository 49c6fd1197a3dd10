/*
 * Gives the program plain functions for text scrambling, gradient and colour drawing, and
 * workstation identity and reachability, each handing its arguments to the platform layer and
 * keeping no state.
 */
#include "app/GeralDiversos.h"

#include "platform/core/Embaralhador.h"
#include "platform/net/EcoIcmp.h"
#include "platform/net/EstacaoDeTrabalho.h"
#include "platform/ui/Cores.h"

QString EncryptSTR(const QString& InString, int StartKey, int MultKey, int AddKey) {
    return qrv::encryptStr(InString, StartKey, MultKey, AddKey);
}

QString DecryptSTR(const QString& InString, int StartKey, int MultKey, int AddKey) {
    return qrv::decryptStr(InString, StartKey, MultKey, AddKey);
}

void DesenhaGradiente(QPainter& Canvas, int Width, int Height, const QColor& CorInicial,
                      const QColor& CorFinal, bool Horizontal) {
    qrv::ui::desenhaGradiente(Canvas, Width, Height, CorInicial, CorFinal, Horizontal);
}

QColor IncColor(const QColor& MyColor, double Factor) { return qrv::ui::incColor(MyColor, Factor); }

QString GetNomeComputador() { return qrv::net::nomeNetBios(); }

QString GetHostName() { return qrv::net::nomeDoHost(); }

QString GetLocalIP() { return qrv::net::ipLocal(); }

bool VerificaConexaoLocal(const QString& Servidor, int TimeOut) {
    // The echo carries the host name followed by 255 spaces, so its size varies with the name: a
    // 7-letter ASCII name gives 262 bytes. TimeOut is passed on unchanged.
    const QByteArray dados = qrv::net::nomeDoHost().toUtf8() + QByteArray(255, ' ');
    return qrv::net::ecoIcmp(Servidor, dados, TimeOut);
}
