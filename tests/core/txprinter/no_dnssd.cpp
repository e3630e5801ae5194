// Loaded into the test's private ippeveprinter: it initialises the mDNS client
// even with registration off ("-r off") and stops when no mDNS daemon runs.
// These stand-ins let it start without one; nothing is ever advertised.

extern "C" {

static int dummy;

void* avahi_threaded_poll_new() {
    return &dummy;
}
const void* avahi_threaded_poll_get(void*) {
    return &dummy;
}
int avahi_threaded_poll_start(void*) {
    return 0;
}
int avahi_threaded_poll_lock(void*) {
    return 0;
}
int avahi_threaded_poll_unlock(void*) {
    return 0;
}
void* avahi_client_new(const void*, int, void*, void*, int* error) {
    if (error)
        *error = 0;
    return &dummy;
}
int avahi_client_errno(void*) {
    return 0;
}
const char* avahi_client_get_host_name_fqdn(void*) {
    return "localhost";
}
void* avahi_entry_group_new(void*, void*, void*) {
    return nullptr;
}
}
