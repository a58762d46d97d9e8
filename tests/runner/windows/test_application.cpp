// The application library that the test engine loads from the data folder, as data\app.so.
extern "C" __declspec(dllexport) int CorvaneTestApplication(void) {
    return 0;
}
