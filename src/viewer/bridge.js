// The bridge between the viewer and its host program.
//
// Host -> viewer: window.pagewingViewer.call(requestText) with an external-interface request;
//                 the reply text is "<undefined/>" (hosts do not read it).
// Viewer -> host: every request the viewer sends (de_complete, ...) goes, in order, to
//   1. window.pagewingHostSink(requestText) when the host defined that function, else
//   2. the Qt WebChannel object "pagewingHost" (its slot flashCall(QString)) when qwebchannel.js
//      is in the page, requests made before the channel is up are held and then delivered;
//   and is always appended to window.pagewingViewer.sent, which the host and the tests can read.
// window.pagewingViewer.state() gives a plain object describing what the viewer shows and keeps.

export function createOutbox() {
    const sent = [];
    let channelObject = null;
    let channelPending = null;

    const qtTransport = () => globalThis.qt?.webChannelTransport;
    if (qtTransport() && typeof globalThis.QWebChannel === 'function') {
        channelPending = [];
        new globalThis.QWebChannel(qtTransport(), (channel) => {
            channelObject = channel.objects.pagewingHost ?? null;
            const held = channelPending;
            channelPending = null;
            if (channelObject) held.forEach((text) => channelObject.flashCall(text));
        });
    }

    function send(text) {
        sent.push(text);
        if (typeof globalThis.pagewingHostSink === 'function') {
            try {
                globalThis.pagewingHostSink(text);
            } catch (error) {
                console.warn('host sink failed', error);
            }
        } else if (channelObject) {
            channelObject.flashCall(text);
        } else if (channelPending) {
            channelPending.push(text);
        }
        globalThis.dispatchEvent?.(new CustomEvent('pagewing-request', { detail: text }));
    }

    return { sent, send };
}

export function installBridge(viewer, outbox) {
    globalThis.pagewingViewer = {
        call(requestText) {
            viewer.handleRequest(String(requestText));
            return '<undefined/>';
        },
        state: () => viewer.snapshot(),
        sent: outbox.sent,
    };
}
