// The update run's status texts (GBK at run time) and the form of an error code in them.
#pragma once

#include <cstdint>
#include <string>

constexpr const char* TEXT_WINSOCK_FAILED = "Failed to load Winsock library!\n";
constexpr const char* TEXT_CONNECTING = "正在连接服务器...";
constexpr const char* TEXT_SOCKET_FAILED = "socket() failed: ";
constexpr const char* TEXT_RESOLVE_FAILED = "Unable to resolve server: ";
constexpr const char* TEXT_CONNECT_FAILED = "connect() failed: ";
constexpr const char* TEXT_DONE = "完成";
constexpr const char* TEXT_UPDATING_FILE = "正在更新文件：";
constexpr const char* TEXT_CREATE_FILE_FAILED = "创建文件失败：";
constexpr const char* TEXT_RECEIVE_FILE_FAILED = "接收文件失败：";
constexpr const char* TEXT_READING_CLASS = "正在读取职业：";

// An error code as 16 upper-case hexadecimal digits with leading zeros (10061 -> 000000000000274D).
std::string FormatErrorCode(uint32_t code);
